#pragma once
#include <QString>
#include <QVariant>
#include <memory>

namespace calendra {
class Host;
}

namespace calendra::report {

// The host reference: an expression names a property of the host form as `host.` followed by
// the property's name (`host.startyear`, arrays `host.jan[5]`, `host.grid[2,3]`). Code that
// recognises layout fields compares the upper-cased expression's beginning with this text.
inline constexpr char hostPrefix[] = "host.";
inline QString hostReference(const QString& property) {
    return QLatin1String(hostPrefix) + property;
}

// The layout expression language:
//   alias.field            the field of the current row of that alias in the host's data session
//   host.name              a host property; arrays host.name[n] and host.name[r,c] (1-based)
//   "text" or 'text'       text literals (no escapes); 12, 3.5 number literals
//   a + b                  numbers add; anything else joins as text
//   a = b, a <> b (!=, ==), a < b, a <= b, a > b, a >= b
//                          comparisons (texts compared with trailing blanks removed), for iif
//   trim(x)                the text without leading and trailing blanks
//   str(n [, width [, decimals]])
//                          a number right-aligned in `width` characters (default 10, 0 decimals);
//                          a text passes through as it is
//   upper(x)               the text in upper case
//   left(x, n)             the first n characters of the text
//   iif(c, a, b)           a when c holds (true, a non-zero number, a non-blank text), else b
// Names of tables, fields, properties and functions ignore case. Parsing checks the syntax and
// the functions; names are looked up when evaluated. Every failure is a calendra::Error whose
// text names the layout and the expression.
class Expression {
  public:
    struct Node;

    Expression() = default; // the empty expression: evaluates to an empty text
    static Expression parse(const QString& text, const QString& layoutName = {});

    QVariant evaluate(Host& host) const;
    QString text() const { return text_; }
    bool isEmpty() const { return !root_; }

  private:
    std::shared_ptr<const Node> root_;
    QString text_;
    QString layout_;
};

// How a value prints: texts as they are, whole numbers without decimals, dates as mm/dd/yyyy,
// logicals as ".T." / ".F.", nothing for an invalid value.
QString displayText(const QVariant& value);

// A text without its trailing white space (blanks, tabs, line ends): what the engine compares and
// prints. Wider than db::unpadded, which removes blanks only, so that a text ending in a line end
// prints no empty last line.
QString rtrimmed(const QString& s);

// Whether a value counts as true for iif.
bool truthy(const QVariant& value);

} // namespace calendra::report
