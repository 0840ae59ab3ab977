/*
 * Converts column values between three forms: what a caller hands in, what a cursor shows and what
 * SQLite stores. On the way in, normalize() brings a value to the shown form and toStorage() to
 * the stored one, with storageOf() as the shortcut for both; fromStorage() leads back. The same
 * column kinds are written as SQL types by sqlType() and recovered by fieldFromSqlType(), so those
 * two must change together. The naming helpers build the SQL identifiers.
 */
#include "platform/db/values.h"
#include "platform/core/dates.h"
#include "platform/core/error.h"
#include "platform/db/padding.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace calendra::db::detail {

// Letters are compared by ASCII range, so accented ones fail. A leading underscore fails as well,
// which keeps declared names apart from the bookkeeping columns and the physical table names.
bool isIdent(const QString& name) {
    if (name.isEmpty() || name.size() > 128)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool digit = c >= u'0' && c <= u'9';
        if (!(letter || (i > 0 && (digit || c == u'_'))))
            return false;
    }
    return true;
}

// Nothing is escaped: a double quote inside the name would end the identifier early, so the name
// must have passed isIdent().
QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString ident(const QString& name, const QString& what) {
    if (!isIdent(name))
        throw Error(QStringLiteral("Invalid %1 name \"%2\"").arg(what, name));
    return quoted(name.toLower());
}

// The leading underscore leaves the plain name free for what queries see: "Jobs" is stored as
// "_jobs".
QString physical(const QString& table) {
    return QLatin1Char('_') + table.toLower();
}

// Table "Jobs" with tag "Code" gives "_jobs__code".
QString tagIndex(const QString& table, const QString& tag) {
    return QLatin1Char('_') + table.toLower() + QStringLiteral("__") + tag.toLower();
}

QString sqlType(const Field& f) {
    switch (f.type) {
    case FieldType::Char:
        return QStringLiteral("CHAR(%1)").arg(f.width);
    case FieldType::Numeric:
        return QStringLiteral("NUMERIC(%1,%2)").arg(f.width).arg(f.decimals);
    case FieldType::Date:
        return QStringLiteral("DATE");
    case FieldType::Logical:
        return QStringLiteral("LOGICAL");
    case FieldType::Memo:
        // "TEXT" gives the column text affinity, so "0123" is not turned into a number.
        return QStringLiteral("MEMO TEXT");
    }
    return {};
}

// Must equal the stored form of blank(): empty text for text and dates, 0 for numbers and
// logicals.
QString sqlDefault(const Field& f) {
    switch (f.type) {
    case FieldType::Numeric:
    case FieldType::Logical:
        return QStringLiteral("0");
    default:
        return QStringLiteral("''");
    }
}

Field fieldFromSqlType(const QString& name, const QString& declType) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*([A-Za-z ]+?)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\))?\\s*$"));
    // "NUMERIC (8, 2)" gives kind NUMERIC, a = 8, b = 2. Numbers left out read as 0, and text that
    // does not match is taken whole as the kind.
    const QRegularExpressionMatch m = re.match(declType);
    const QString kind = m.hasMatch() ? m.captured(1).toUpper() : declType.toUpper();
    const int a = m.captured(2).toInt();
    const int b = m.captured(3).toInt();
    Field f;
    f.name = name.toLower();
    if (kind == QLatin1String("CHAR") || kind == QLatin1String("CHARACTER") ||
        kind == QLatin1String("VARCHAR")) {
        // Without a width there is nothing to pad to, so the column is read as memo.
        if (a > 0)
            return Field::text(f.name, a);
        return Field::memo(f.name);
    }
    if (kind == QLatin1String("NUMERIC") || kind == QLatin1String("DECIMAL") ||
        kind == QLatin1String("NUMBER"))
        return Field::number(f.name, a > 0 ? a : 20, b);
    if (kind.startsWith(QLatin1String("INT")) || kind.contains(QLatin1String("INT")))
        return Field::number(f.name, a > 0 ? a : 20, 0);
    if (kind == QLatin1String("REAL") || kind == QLatin1String("FLOAT") ||
        kind.startsWith(QLatin1String("DOUBLE")))
        return Field::number(f.name, 20, a > 0 ? b : 0);
    if (kind == QLatin1String("DATE"))
        return Field::date(f.name);
    if (kind == QLatin1String("LOGICAL") || kind.startsWith(QLatin1String("BOOL")))
        return Field::logical(f.name);
    // Unknown types end here, and so does the layer's own "MEMO TEXT".
    return Field::memo(f.name);
}

QVariant blank(const Field& f) {
    switch (f.type) {
    case FieldType::Char:
        return QString(f.width, QLatin1Char(' '));
    case FieldType::Numeric:
        return 0.0;
    case FieldType::Date:
        return QDate();
    case FieldType::Logical:
        return false;
    case FieldType::Memo:
        return QStringLiteral("");
    }
    return {};
}

QString padText(QString s, int width) {
    return padded(std::move(s), width);
}

namespace {

QDate dateFrom(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    default:
        break;
    }
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return {};
    // Stored dates have this form, so reading a row back does not depend on the lenient parser.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    if (const auto m = iso.match(s); m.hasMatch())
        return dates::make(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return dates::fromText(s); // lenient: no real day gives the empty date
}

bool logicalFrom(const QVariant& v) {
    // QVariant::toBool() would take text such as ".f." for true, so text is matched against a
    // fixed list; " T " passes, and whatever is not listed is false.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return s == QLatin1String("t") || s == QLatin1String(".t.") || s == QLatin1String("true") ||
               s == QLatin1String("y") || s == QLatin1String("1");
    }
    return v.toBool();
}

// Keeps empty text as '' in the table, where a null QString would be bound as SQL NULL.
QString nonNull(QString s) {
    return s.isNull() ? QStringLiteral("") : s;
}

} // namespace

// Null or invalid input becomes the column's blank instead of an error. `table` serves the error
// message alone.
QVariant normalize(const Field& f, const QVariant& v, const QString& table) {
    if (!v.isValid() || v.isNull())
        return blank(f);
    switch (f.type) {
    case FieldType::Char:
        return padText(v.toString(), f.width);
    case FieldType::Memo:
        return nonNull(v.toString());
    case FieldType::Numeric: {
        bool ok = false;
        double d = 0;
        if (v.typeId() == QMetaType::Bool)
            d = v.toBool() ? 1 : 0, ok = true;
        else if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            d = s.isEmpty() ? 0 : s.toDouble(&ok);
            ok = ok || s.isEmpty();
        } else
            d = v.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            throw Error(QStringLiteral("%1.%2: \"%3\" is not a number").arg(table, f.name, v.toString()));
        const double scale = std::pow(10.0, f.decimals);
        // With 2 decimals, 12.346 becomes 1234.6, then 1235, then 12.35. With none, -0.4 rounds to
        // negative zero, which the return turns into 0.
        d = std::round(d * scale) / scale;
        return d == 0 ? 0.0 : d; // no negative zero
    }
    case FieldType::Date:
        return dateFrom(v);
    case FieldType::Logical:
        return logicalFrom(v);
    }
    return {};
}

// Expects a value from normalize(): it neither rounds nor reports bad numbers. Padded text "ab   "
// is stored as "ab", an empty date as ''.
QVariant toStorage(const Field& f, const QVariant& n) {
    switch (f.type) {
    case FieldType::Char: {
        return nonNull(unpadded(n.toString()));
    }
    case FieldType::Memo:
        return nonNull(n.toString());
    case FieldType::Numeric:
        return n.toDouble();
    case FieldType::Date: {
        const QDate d = n.toDate();
        return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("");
    }
    case FieldType::Logical:
        return n.toBool() ? 1 : 0;
    }
    return {};
}

QVariant storageOf(const Field& f, const QVariant& v, const QString& table) {
    if (f.type != FieldType::Char || !v.isValid() || v.isNull())
        return toStorage(f, normalize(f, v, table));
    // As padded() cuts it to the width, then without its trailing blanks.
    QString s = v.toString();
    // Must stay in step with padded(), or the two routes would store different text. At width 4,
    // "ab  cd" is cut to "ab  " and stored as "ab".
    if (f.width > 0 && s.size() > f.width) {
        s.truncate(f.width);
        if (!s.isEmpty() && s.back().isHighSurrogate())
            s.chop(1);
    }
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1) == QLatin1Char(' '))
        --end;
    s.truncate(end);
    return nonNull(s);
}

// SQL NULL reads as the column's blank, so callers get a value of the column's own type.
QVariant fromStorage(const Field& f, const QVariant& raw) {
    switch (f.type) {
    case FieldType::Char:
        return padText(raw.isNull() ? QString() : raw.toString(), f.width);
    case FieldType::Memo:
        return nonNull(raw.toString());
    case FieldType::Numeric:
        return raw.isNull() ? 0.0 : raw.toDouble();
    case FieldType::Date:
        return raw.isNull() ? QDate() : dateFrom(raw);
    case FieldType::Logical:
        return raw.isNull() ? false : logicalFrom(raw);
    }
    return {};
}

int compare(FieldType t, const QVariant& a, const QVariant& b) {
    switch (t) {
    case FieldType::Numeric: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Date: {
        const QDate x = a.toDate(), y = b.toDate();
        // A valid date counts 1 and an empty one 0: empty against valid gives -1, two empty dates
        // give 0.
        if (!x.isValid() || !y.isValid())
            return int(x.isValid()) - int(y.isValid()); // the empty date first
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Logical:
        return int(a.toBool()) - int(b.toBool());
    case FieldType::Char:
    case FieldType::Memo:
        break;
    }
    const int c = QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QString textOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        return d.isValid() ? dates::toText(d) : QString();
    }
    case QMetaType::Double: {
        const double d = v.toDouble();
        // Fifteen digits hide binary rounding noise: 0.1 + 0.2 shows as 0.3.
        return QString::number(d, 'g', 15);
    }
    default:
        return v.toString().trimmed();
    }
}

} // namespace calendra::db::detail
