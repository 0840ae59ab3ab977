/*
 * Parses the expressions of a report layout into trees and evaluates them against a host's open
 * tables and properties. Parser reads tokens and builds the nodes in one pass; Evaluator then
 * walks the tree recursively, so one parsed Expression can be evaluated again and again as the
 * data changes. Syntax, function names and argument counts are checked while parsing, but tables,
 * fields and properties only when their node is evaluated. Both stages throw Error naming the
 * layout and the expression. The text and truth conversions at the end set the rules for joining,
 * comparing and choosing values.
 */
#include "platform/report/expression.h"
#include "platform/core/dates.h"
#include "platform/core/error.h"
#include "platform/core/host.h"
#include "platform/core/propertybag.h"
#include "platform/db/cursor.h"
#include "platform/db/datasession.h"
#include <QDate>
#include <cmath>
#include <vector>

namespace calendra::report {

// One struct serves every kind, and kind decides which members are filled. Names in a and b are
// lower case for lookup, while source keeps the spelling as typed. Nodes are shared as const, so a
// tree does not change once it is built.
struct Expression::Node {
    enum Kind { Literal, TableField, HostProperty, Call, Add, Compare } kind = Literal;
    QVariant value; // Literal
    QString a, b;   // TableField: alias, field; HostProperty: name; Call: function; Compare: operator
    QString source; // the name as written, for messages
    std::vector<std::shared_ptr<const Node>> args; // Call args; HostProperty indexes; Add/Compare operands
};

namespace {

using NodePtr = std::shared_ptr<const Expression::Node>;
using Node = Expression::Node;

// pos counts from 0 and the messages add 1. A fresh token is End, which next() relies on when the
// text runs out.
struct Token {
    enum Kind { End, Ident, Number, Text, Op } kind = End;
    QString text;
    double number = 0;
    int pos = 0;
};

// Recursive descent with one token of lookahead: a parse method starts with tok_ on its first
// token and leaves it on the first one it did not take. Comparison binds weakest, then +, then
// single values, so a.x + 1 = 3 compares the sum with 3.
class Parser {
  public:
    Parser(const QString& text, const QString& layout) : s_(text), layout_(layout) { next(); }

    NodePtr parseAll() {
        NodePtr n = parseCompare();
        // Without this check "1 2" would quietly mean 1. It also refuses chained comparisons: in
        // "1 = 2 = 3" the second = is left over and reported at position 7.
        if (tok_.kind != Token::End)
            fail(QStringLiteral("unexpected \"%1\" at position %2").arg(tok_.text).arg(tok_.pos + 1));
        return n;
    }

  private:
    // Being noreturn, it lets callers use the checked value straight after the call, and keeps the
    // switch in parsePrimary() from running on into the next case.
    [[noreturn]] void fail(const QString& what) {
        throw Error(QStringLiteral("Layout \"%1\", expression \"%2\": %3").arg(layout_, s_, what));
    }

    void next() {
        int i = pos_;
        while (i < s_.size() && s_[i].isSpace())
            ++i;
        tok_ = Token{};
        tok_.pos = i;
        if (i >= s_.size()) {
            pos_ = i;
            return;
        }
        const QChar c = s_[i];
        if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i + 1;
            while (j < s_.size() && (s_[j].isLetterOrNumber() || s_[j] == QLatin1Char('_')))
                ++j;
            tok_.kind = Token::Ident;
            tok_.text = s_.mid(i, j - i);
            pos_ = j;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < s_.size() && s_[i + 1].isDigit())) {
            // Digits, at most one dot, then more digits; there is no sign and no exponent. "1.2.3"
            // therefore reads as 1.2 and .3, and parseAll() refuses the second number.
            int j = i;
            while (j < s_.size() && s_[j].isDigit())
                ++j;
            if (j < s_.size() && s_[j] == QLatin1Char('.')) {
                ++j;
                while (j < s_.size() && s_[j].isDigit())
                    ++j;
            }
            tok_.kind = Token::Number;
            tok_.text = s_.mid(i, j - i);
            tok_.number = tok_.text.toDouble();
            pos_ = j;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // The text ends at the next quote of the same kind and there is no escape, so a text
            // holding one kind of quote must be enclosed in the other: "it's".
            const int end = s_.indexOf(c, i + 1);
            if (end < 0) {
                tok_.text = s_.mid(i, 1);
                fail(QStringLiteral("the text begun at position %1 is not closed").arg(i + 1));
            }
            tok_.kind = Token::Text;
            tok_.text = s_.mid(i + 1, end - i - 1);
            pos_ = end + 1;
        } else {
            static const char* const two[] = {"<>", "<=", ">=", "==", "!="};
            tok_.kind = Token::Op;
            tok_.text = QString(c);
            // The pairs are tried over the single character so that "<=" is not split into "<" and
            // "=". A lone "!" matches no pair and is not among the singles, so it fails.
            for (const char* t : two) {
                if (s_.mid(i, 2) == QLatin1String(t))
                    tok_.text = QLatin1String(t);
            }
            static const QString singles = QStringLiteral("+()[],.=<>");
            if (tok_.text.size() == 1 && !singles.contains(c))
                fail(QStringLiteral("unexpected \"%1\" at position %2").arg(c).arg(i + 1));
            pos_ = i + tok_.text.size();
        }
    }

    bool isOp(const char* op) const { return tok_.kind == Token::Op && tok_.text == QLatin1String(op); }

    void expect(const char* op) {
        if (!isOp(op))
            fail(tok_.kind == Token::End ? QStringLiteral("\"%1\" expected at the end").arg(QLatin1String(op))
                                         : QStringLiteral("\"%1\" expected at position %2")
                                               .arg(QLatin1String(op))
                                               .arg(tok_.pos + 1));
        next();
    }

    NodePtr parseCompare() {
        NodePtr left = parseAdd();
        static const char* const ops[] = {"=", "==", "<>", "!=", "<", "<=", ">", ">="};
        for (const char* op : ops) {
            if (isOp(op)) {
                // The alternative spellings are folded here, so compare() has only six operators
                // to tell apart.
                QString o = tok_.text;
                if (o == QLatin1String("=="))
                    o = QStringLiteral("=");
                if (o == QLatin1String("!="))
                    o = QStringLiteral("<>");
                next();
                auto n = std::make_shared<Node>();
                n->kind = Node::Compare;
                n->a = o;
                n->args = {left, parseAdd()};
                return n;
            }
        }
        return left;
    }

    NodePtr parseAdd() {
        NodePtr left = parsePrimary();
        while (isOp("+")) {
            next();
            auto n = std::make_shared<Node>();
            n->kind = Node::Add;
            n->args = {left, parsePrimary()};
            // The sum so far becomes the left operand, which matters because + both adds and
            // joins: 1 + 2 + "a" gives "3a", but "a" + 1 + 2 gives "a12".
            left = n;
        }
        return left;
    }

    NodePtr parsePrimary() {
        auto n = std::make_shared<Node>();
        switch (tok_.kind) {
        case Token::End:
            fail(QStringLiteral("the expression ends where a value is expected"));
        case Token::Number:
            n->value = tok_.number;
            next();
            return n;
        case Token::Text:
            n->value = tok_.text;
            next();
            return n;
        case Token::Op:
            if (isOp("(")) {
                next();
                // Parentheses leave no node of their own; the nesting of the tree already
                // expresses them.
                NodePtr inner = parseCompare();
                expect(")");
                return inner;
            }
            fail(QStringLiteral("unexpected \"%1\" at position %2").arg(tok_.text).arg(tok_.pos + 1));
        case Token::Ident:
            break;
        }
        // Copied before next() overwrites tok_.
        const QString ident = tok_.text;
        const int identPos = tok_.pos;
        next();
        if (isOp("("))
            return parseCall(ident.toLower(), identPos);
        // A name alone is never a value: fields need their table's alias and properties need
        // "host.".
        if (!isOp("."))
            fail(QStringLiteral("unknown name \"%1\"").arg(ident));
        next();
        if (tok_.kind != Token::Ident)
            fail(QStringLiteral("a name is expected after \"%1.\"").arg(ident));
        const QString member = tok_.text;
        next();
        n->source = ident + QLatin1Char('.') + member;
        // "host" in any letter case means the host's properties, so a table open under that alias
        // cannot be reached from an expression.
        if (ident.compare(QLatin1String("host"), Qt::CaseInsensitive) == 0) {
            n->kind = Node::HostProperty;
            n->a = member.toLower();
            if (isOp("[")) {
                next();
                // An index is a full expression, so it may itself read a field or property. After
                // a second index only "]" is accepted.
                n->args.push_back(parseCompare());
                if (isOp(",")) {
                    next();
                    n->args.push_back(parseCompare());
                }
                expect("]");
            }
        } else {
            n->kind = Node::TableField;
            n->a = ident.toLower();
            n->b = member.toLower();
        }
        return n;
    }

    // Expects tok_ on the "(" and fn in lower case; pos is where the name begins. The name is
    // looked up before the arguments are read, so an unknown function is reported ahead of any
    // mistake inside its parentheses.
    NodePtr parseCall(const QString& fn, int pos) {
        struct Fn {
            const char* name;
            int minArgs, maxArgs;
        };
        static const Fn fns[] = {
            {"trim", 1, 1}, {"str", 1, 3}, {"upper", 1, 1}, {"iif", 3, 3}, {"left", 2, 2}};
        const Fn* f = nullptr;
        for (const Fn& x : fns)
            if (fn == QLatin1String(x.name))
                f = &x;
        if (!f)
            fail(QStringLiteral("unknown function \"%1\" at position %2").arg(fn).arg(pos + 1));
        next(); // "("
        auto n = std::make_shared<Node>();
        n->kind = Node::Call;
        n->a = fn;
        // An empty list is let through to the count check, so "trim()" is answered with the number
        // of arguments it takes.
        if (!isOp(")")) {
            n->args.push_back(parseCompare());
            while (isOp(",")) {
                next();
                n->args.push_back(parseCompare());
            }
        }
        expect(")");
        const int count = static_cast<int>(n->args.size());
        if (count < f->minArgs || count > f->maxArgs)
            fail(QStringLiteral("%1() takes %2 argument(s), not %3")
                     .arg(fn)
                     .arg(f->minArgs == f->maxArgs
                              ? QString::number(f->minArgs)
                              : QStringLiteral("%1 to %2").arg(f->minArgs).arg(f->maxArgs))
                     .arg(count));
        return n;
    }

    QString s_;
    QString layout_;
    int pos_ = 0;
    Token tok_;
};

// Bool is not a number here, so a logical value joined with + becomes text: true + 1 gives ".T.1".
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// Formats to a fixed width: 1234.5 with width 8 and 2 decimals gives " 1234.50", and with width 5
// gives "*****". A width of zero or less gives an empty text.
QString strOf(double v, int width, int decimals) {
    QString s = QString::number(v, 'f', qBound(0, decimals, 18));
    if (width <= 0)
        return QString();
    if (s.size() > width)
        return QString(width, QLatin1Char('*')); // does not fit, as a fixed-width number shows it
    return s.rightJustified(width, QLatin1Char(' '));
}

// Keeps references to the layout name and the text, so it must not outlive the Expression it works
// for; evaluate() uses it as a temporary.
class Evaluator {
  public:
    Evaluator(Host& host, const QString& layout, const QString& text)
        : host_(host), layout_(layout), text_(text) {}

    QVariant eval(const Node& n) {
        switch (n.kind) {
        case Node::Literal:
            return n.value;
        case Node::TableField: {
            // The alias is looked up at each evaluation, so the table may be opened after the
            // expression was parsed.
            db::Cursor* c = host_.session().cursor(n.a);
            if (!c)
                fail(QStringLiteral("unknown name \"%1\": no table is open as \"%2\"").arg(n.source, n.a));
            if (!c->hasField(n.b))
                fail(QStringLiteral("unknown name \"%1\": \"%2\" has no field \"%3\"")
                         .arg(n.source, n.a, n.b));
            return c->value(n.b);
        }
        case Node::HostProperty:
            return property(n);
        case Node::Add: {
            const QVariant l = eval(*n.args[0]);
            const QVariant r = eval(*n.args[1]);
            // Adds only when both sides are numbers; otherwise both are turned into text and
            // joined, so "No. " + 5 gives "No. 5" and "1" + 2 gives "12".
            if (isNumber(l) && isNumber(r))
                return l.toDouble() + r.toDouble();
            return displayText(l) + displayText(r);
        }
        case Node::Compare:
            return compare(n.a, eval(*n.args[0]), eval(*n.args[1]));
        case Node::Call:
            return call(n);
        }
        return {};
    }

  private:
    [[noreturn]] void fail(const QString& what) {
        throw Error(QStringLiteral("Layout \"%1\", expression \"%2\": %3").arg(layout_, text_, what));
    }

    // Gives the whole number for array indexes and also for the numeric arguments of str and left.
    // Text holding a number is accepted with blanks around it, and halves round away from zero:
    // 2.5 becomes 3. Dates and logical values are refused.
    int index(const Node& n) {
        const QVariant v = eval(n);
        bool ok = isNumber(v);
        double d = v.toDouble();
        if (!ok && v.typeId() == QMetaType::QString)
            d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("an array index must be a number"));
        return static_cast<int>(std::lround(d));
    }

    QVariant property(const Node& n) {
        PropertyBag& p = host_.props();
        if (p.isArray(n.a)) {
            if (n.args.empty())
                fail(QStringLiteral("\"%1\" is an array and needs an index").arg(n.source));
            const int r = index(*n.args[0]);
            const int c = n.args.size() > 1 ? index(*n.args[1]) : 0;
            // A column count of 0 marks a one-dimensional array. The number of indexes is checked
            // before the range, so the 0 standing in for a missing second index is never used as a
            // column.
            const bool twoD = p.cols(n.a) > 0;
            if (twoD != (n.args.size() > 1))
                fail(QStringLiteral("\"%1\" takes %2 index(es)").arg(n.source).arg(twoD ? 2 : 1));
            // Indexes start at 1: in an array of 5 rows and 3 columns [5,3] is the last element,
            // and [0,1] fails.
            if (r < 1 || r > p.rows(n.a) || (twoD && (c < 1 || c > p.cols(n.a))))
                fail(QStringLiteral("index out of range for \"%1\"").arg(n.source));
            return twoD ? p.at(n.a, r, c) : p.at(n.a, r);
        }
        if (!p.has(n.a))
            fail(QStringLiteral("unknown name \"%1\": the host %2 has no property \"%3\"")
                     .arg(n.source, host_.hostName(), n.a));
        if (!n.args.empty())
            fail(QStringLiteral("\"%1\" is not an array").arg(n.source));
        return p.get(n.a);
    }

    // Reduces both sides to -1, 0 or 1 and then applies the operator. Numbers and dates compare by
    // value only with their own kind; other pairs compare as text, case-sensitively and without
    // trailing blanks. So "AB  " equals "AB", while 10 is less than "9" because "1" sorts before
    // "9".
    QVariant compare(const QString& op, const QVariant& l, const QVariant& r) {
        int c = 0;
        if (isNumber(l) && isNumber(r)) {
            const double a = l.toDouble(), b = r.toDouble();
            c = a < b ? -1 : (a > b ? 1 : 0);
        } else if (l.typeId() == QMetaType::QDate && r.typeId() == QMetaType::QDate) {
            const QDate a = l.toDate(), b = r.toDate();
            c = a < b ? -1 : (a > b ? 1 : 0);
        } else {
            c = rtrimmed(displayText(l)).compare(rtrimmed(displayText(r)));
            c = c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        if (op == QLatin1String("="))
            return c == 0;
        if (op == QLatin1String("<>"))
            return c != 0;
        if (op == QLatin1String("<"))
            return c < 0;
        if (op == QLatin1String("<="))
            return c <= 0;
        if (op == QLatin1String(">"))
            return c > 0;
        return c >= 0;
    }

    QVariant call(const Node& n) {
        // Handled before the common first argument is evaluated, and only the chosen branch is
        // evaluated, so a name that cannot be resolved in the other branch does no harm.
        if (n.a == QLatin1String("iif"))
            return truthy(eval(*n.args[0])) ? eval(*n.args[1]) : eval(*n.args[2]);
        const QVariant v = eval(*n.args[0]);
        if (n.a == QLatin1String("trim"))
            return displayText(v).trimmed();
        if (n.a == QLatin1String("upper"))
            return displayText(v).toUpper();
        // Negative counts are raised to 0 because QString::left would return the whole text for
        // them.
        if (n.a == QLatin1String("left"))
            return displayText(v).left(std::max(0, index(*n.args[1])));
        // str
        if (!isNumber(v))
            return v.typeId() == QMetaType::QString ? v : QVariant(displayText(v));
        // Without further arguments a number is rounded to whole and set right in 10 characters:
        // str(12.6) gives eight blanks and "13". Values that are not numbers have already
        // returned, without any width applied.
        const int width = n.args.size() > 1 ? index(*n.args[1]) : 10;
        const int decimals = n.args.size() > 2 ? index(*n.args[2]) : 0;
        return strOf(v.toDouble(), width, decimals);
    }

    Host& host_;
    const QString& layout_;
    const QString& text_;
};

} // namespace

Expression Expression::parse(const QString& text, const QString& layoutName) {
    Expression e;
    e.text_ = text;
    e.layout_ = layoutName;
    // Blank text is valid: it leaves the tree empty, and evaluate() then returns an empty text.
    if (text.trimmed().isEmpty())
        return e;
    e.root_ = Parser(text, layoutName).parseAll();
    return e;
}

QVariant Expression::evaluate(Host& host) const {
    if (!root_)
        return QString();
    return Evaluator(host, layout_, text_).eval(*root_);
}

QString rtrimmed(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    return s.left(n);
}

QString displayText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        // An empty date still goes through the date formatter, so it looks the same here as an
        // invalid date does below; other null values become empty text.
        if (value.typeId() == QMetaType::QDate)
            return dates::toText(QDate());
        return value.typeId() == QMetaType::QString ? value.toString() : QString();
    }
    if (isNumber(value)) {
        const double d = value.toDouble();
        // Whole numbers print without decimals or exponent, and the limit keeps the cast within
        // the integer's range. Others get 15 significant digits, which hides binary rounding: 0.1
        // + 0.2 shows as 0.3.
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(static_cast<qlonglong>(d));
        return QString::number(d, 'g', 15);
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    case QMetaType::QDate:
        return dates::toText(value.toDate());
    default:
        return value.toString();
    }
}

// Decides the condition of iif. Text counts as true unless it is blank, whatever it says, so the
// texts "0" and ".F." are both true while the number 0 is false.
bool truthy(const QVariant& value) {
    if (isNumber(value))
        return value.toDouble() != 0;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().isValid();
    return !value.toString().trimmed().isEmpty();
}

} // namespace calendra::report
