#pragma once
#include <QString>
#include <QStringList>

// Names of the order PDF files that the order screen writes and the upload screens send.
namespace calendra::ordering {

enum class OrderKind { Wall, Cd, Annual };

// The project name as it goes into a file name: trimmed, inner blanks and dots kept; path
// separators, control characters, the characters a file system refuses (< > : " | ? *) and a
// leading dot become "_", so a file named with it always stays in its folder.
QString safeProjectName(const QString& calname);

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
