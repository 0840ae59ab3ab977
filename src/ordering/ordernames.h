#pragma once
#include <QString>
#include <QStringList>

namespace calendra::kinds {
struct Kind;
}

// Names of the order PDF files that the order screen writes and the upload screens send.
namespace calendra::ordering {

enum class OrderKind { Wall, Cd, Annual };

// The descriptor of the kind an order sends.
const kinds::Kind& orderedKind(OrderKind kind);

// The project name as it goes into a file name: trimmed, inner blanks and dots kept; path
// separators, control characters, the characters a file system refuses (< > : " | ? *) and a
// leading dot become "_", so a file named with it always stays in its folder. A name that had to
// change gets "~" and eight hexadecimal digits of the SHA-256 of the trimmed name, so no two
// projects share a safe name ("A/B" is "A_B~...", "A_B" stays "A_B"); so does a name that itself
// ends in "~" and eight such digits.
QString safeProjectName(const QString& calname);

// Why an order number cannot lead the remote names of its files (empty when it can): it must not
// be empty, begin with a dot, or hold "/", "\" or a control character. The order screen checks it
// before it writes the order files; the upload screens check it again before they send.
QString orderNumberProblem(const QString& orderNumber);

// The page files (a file's name without project and extension), led by the page letter.
QString coverPageFile();              // acover
QString backCoverPageFile();          // nbackcover (also the annual page)
QString wallPhotoPageFile(int month); // bjanimage .. mdecimage; empty outside 1 to 12
QString wallDatesPageFile(int month); // bjanzdates .. mdeczdates
QString cdPageFile(int month);        // bjanuarycd .. mdecembercd

// Every page file of a kind in the order the order screen writes them: the wall's cover, twelve
// photo pages, twelve dates pages and the back cover (26, the back cover being optional); the
// CD case's twelve months; the annual page.
QStringList orderPageFiles(OrderKind kind);

// page file + "." + safe project name + ".pdf", and the same in the pdf folder.
QString orderFileName(const QString& pageFile, const QString& calname);
QString orderFilePath(const QString& pageFile, const QString& calname);

} // namespace calendra::ordering
