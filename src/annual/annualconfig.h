#pragma once
#include "designer/pageconfig.h"
#include "designer/pagestore.h"
#include <QString>
#include <QVector>

namespace calendra::annual {

// One template of the annual calendar: its style code, where the picker offers it, the
// layout page (position 1-16) it shows and the one-character layout code that picks the
// printed layout.
struct AnnualTemplate {
    QString code;
    int tab;            // picker tab 1-4
    QString thumbnail;  // thumbnail control on its tab ("" none)
    QString picture;    // thumbnail picture, relative to the working folder
    int box;            // highlight box ShapeN of its tab
    int position;       // layout page position
    QString layoutCode; // whichpage
};

// The twelve codes, in the order of the template table.
const QVector<AnnualTemplate>& annualTemplates();
// The template that a stored or picked code names (trailing blanks ignored), or nullptr.
const AnnualTemplate* annualTemplate(const QString& code);

// The kind: the project's one cannualimages row, twelve photos shared by every template,
// theme and caption; the style is stored only through the picked template.
designer::PageKind annualPageKind();
designer::PickerConfig annualPicker();
// The one photo page with its sixteen layout pages (Page2 .. Page17).
designer::PageConfig annualPage();

// Positions of the layout pages that hold the phone list and the "no pictures" notice.
constexpr int kPhonePosition = 6;

} // namespace calendra::annual
