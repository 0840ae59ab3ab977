#pragma once
// The pictures of the wall calendar print dialog, rendered at build time from the wall layouts
// with a sample project: one per print mode, each sized to the box it fills in the dialog.
#include <QSize>
#include <QString>

namespace calendra::printing {

struct DialogPicture {
    enum Page { Photo, Dates, Cover };
    Page page;
    const char* file;   // under the sources folder
    const char* layout; // the wall layout it shows
    QSize size;         // pixels, the sheet's 17 by 11 proportions
};

// The photo and dates pictures share the months' column with two frames of buttons and notes,
// so they stay small enough for the dialog to keep the height of its preview; the cover shows
// alone and takes the frame's width.
inline constexpr DialogPicture kDialogPictures[] = {
    {DialogPicture::Photo, "images/wall1.jpg", "wallcalendar1", QSize(130, 84)},
    {DialogPicture::Dates, "images/wall1dates.jpg", "walldates1", QSize(130, 84)},
    {DialogPicture::Cover, "images/cover1.jpg", "wallcalendarcover", QSize(360, 233)},
};

} // namespace calendra::printing
