/*
 * Works out the PDF names under which a calendar's pages are ordered: which pages an order kind
 * needs, and where each lies for a given project. orderPageFiles() yields bare page names;
 * orderFileName() joins one with the cleaned project name, and orderFilePath() places the result
 * in the PDF folder. Project names are altered until they fit a file name, whereas an unfit order
 * number is refused with a message.
 */
#include "ordering/ordernames.h"
#include "annual/annualkind.h"
#include "cdcase/cdcasekind.h"
#include "platform/core/paths.h"
#include "printing/printdialog.h"
#include "wall/wallkind.h"
#include <QCryptographicHash>
#include <QDir>

namespace calendra::ordering {

const kinds::Kind& orderedKind(OrderKind kind) {
    switch (kind) {
    case OrderKind::Cd:
        return cd::kindDescriptor();
    case OrderKind::Annual:
        return annual::kindDescriptor();
    // Wall shares the return after the switch, so a value outside the enum would also get the wall
    // kind.
    case OrderKind::Wall:
        break;
    }
    return wall::kindDescriptor();
}

namespace {

// The mark that leads the digest of a name that had to change: "~" and eight hexadecimal digits.
constexpr int kDigestLength = 8;

bool endsLikeDigest(const QString& name) {
    // The length test comes first to keep the index of the tilde from going below zero; the
    // shortest match has nine characters, such as "~0123abcd".
    if (name.size() <= kDigestLength || name[name.size() - kDigestLength - 1] != u'~')
        return false;
    for (QChar c : QStringView(name).right(kDigestLength))
        if (!QStringView(u"0123456789abcdef").contains(c))
            return false;
    return true;
}

} // namespace

// "Smith/Lee" becomes "Smith_Lee~" plus eight digits, while "Smith Lee" comes back unchanged. The
// digest is taken from the trimmed name before any replacement, so "Smith:Lee", which cleans to
// the same text, is told apart by its ending.
QString safeProjectName(const QString& calname) {
    const QString trimmed = calname.trimmed();
    QString name = trimmed;
    for (QChar& c : name) {
        const char16_t u = c.unicode();
        // The category test adds the control characters from 0x80 to 0x9f.
        if (u < 0x20 || u == 0x7f || (c.category() == QChar::Other_Control) ||
            QStringView(u"/\\<>:\"|?*").contains(c))
            c = u'_';
    }
    if (name.startsWith(u'.'))
        name[0] = u'_';
    // A name that had to change, or that already ends as a changed name does, carries a digest of
    // the real name: two projects never share their order files.
    if (name != trimmed || endsLikeDigest(trimmed))
        name +=
            u'~' + QString::fromLatin1(QCryptographicHash::hash(trimmed.toUtf8(), QCryptographicHash::Sha256)
                                           .toHex()
                                           .left(kDigestLength));
    return name;
}

// Returns an empty text when the number can be used, otherwise the message for the user.
QString orderNumberProblem(const QString& orderNumber) {
    if (orderNumber.trimmed().isEmpty())
        return QStringLiteral(
            "Please type the order number from your receipt under \"Your Order Number:\" and "
            "send the calendar again.");
    QString shown = orderNumber; // control characters shown as blanks
    bool control = false;
    for (QChar& c : shown)
        if (c.unicode() < 32 || c.unicode() == 127) {
            control = true;
            c = u' ';
        }
    if (orderNumber.startsWith(u'.') || orderNumber.contains(u'/') || orderNumber.contains(u'\\') || control)
        return QStringLiteral(
                   "The order number \"%1\" cannot lead a file name: it may not begin with a dot or "
                   "hold \"/\", \"\\\" or control characters. Please check it against your receipt.")
            .arg(shown);
    return {};
}

QString coverPageFile() {
    return printing::wallCoverFile();
}

QString backCoverPageFile() {
    return QStringLiteral("nbackcover");
}

QString wallPhotoPageFile(int month) {
    return printing::letteredMonthFile(month, QStringLiteral("image"));
}

QString wallDatesPageFile(int month) {
    return printing::letteredMonthFile(month, QStringLiteral("zdates"));
}

QString cdPageFile(int month) {
    return printing::letteredMonthFile(month, QStringLiteral("cd"), true);
}

QStringList orderPageFiles(OrderKind kind) {
    QStringList files;
    switch (kind) {
    // 26 names: the cover, all twelve photo pages, then all twelve dates pages, and the back
    // cover.
    case OrderKind::Wall:
        files << coverPageFile();
        for (int m = 1; m <= 12; ++m)
            files << wallPhotoPageFile(m);
        for (int m = 1; m <= 12; ++m)
            files << wallDatesPageFile(m);
        files << backCoverPageFile();
        break;
    case OrderKind::Cd:
        for (int m = 1; m <= 12; ++m)
            files << cdPageFile(m);
        break;
    case OrderKind::Annual:
        files << backCoverPageFile();
        break;
    }
    return files;
}

// Expects the project name as the user gave it: one already cleaned to end in a digest would be
// given a second digest and so name a different file.
QString orderFileName(const QString& pageFile, const QString& calname) {
    return pageFile + u'.' + safeProjectName(calname) + QStringLiteral(".pdf");
}

QString orderFilePath(const QString& pageFile, const QString& calname) {
    return QDir(Paths::pdf()).filePath(orderFileName(pageFile, calname));
}

} // namespace calendra::ordering
