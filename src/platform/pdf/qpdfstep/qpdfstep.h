// The interface of the module that finishes a written PDF file with qpdf: it puts the pictures'
// JPEG bytes in the place of their marker images and applies the passwords. The program loads the
// module on first use, so qpdf and what it needs are not linked into the program.
#pragma once

extern "C" {

// One picture's JPEG: the marker image of width `markerWidth + i` stands for jpegs[i].
struct CalendraQpdfJpeg {
    const char* bytes; // empty (size 0): the picture could not be made, nothing shows
    long long size;
    int width, height;
};

struct CalendraQpdfJob {
    const char* input;  // the pages' file (file-system encoding)
    const char* output; // the finished copy to write
    int markerWidth, markerHeight;
    const CalendraQpdfJpeg* jpegs;
    int jpegCount;
    const char* userPassword; // UTF-8; both empty: no encryption
    const char* ownerPassword;
};

// What calendra_qpdf_finish() gave.
enum CalendraQpdfResult {
    CalendraQpdfDone = 0,
    CalendraQpdfReadFailed = 1,  // reading the pages' file or placing the pictures failed
    CalendraQpdfWriteFailed = 2, // writing (and encrypting) the finished copy failed
};

// Finishes `job`; on failure writes the reason, cut to `errorSize` bytes, into `error`.
using CalendraQpdfFinish = int (*)(const CalendraQpdfJob* job, char* error, int errorSize);
int calendra_qpdf_finish(const CalendraQpdfJob* job, char* error, int errorSize);
}
