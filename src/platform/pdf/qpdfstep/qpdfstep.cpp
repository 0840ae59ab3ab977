/*
 * Rewrites a finished PDF as a new copy, swapping marker images for real JPEG bytes and encrypting
 * the copy when a password is given. The exported function reads the input, has the pictures
 * placed in memory, then writes the output, so the input stays untouched. A marker is known by its
 * pixel size alone, which ties the markers drawn on the pages to the order of the JPEG array.
 * Exceptions end inside the exported function and leave it as a result code and a text, since its
 * callers see a C interface.
 */
#include "platform/pdf/qpdfstep/qpdfstep.h"
#include <cstring>
#include <exception>
#include <string>
#define POINTERHOLDER_TRANSITION 4 // the std::shared_ptr interface only
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

// Puts each marker's JPEG in its place (nothing shows where a picture could not be made).
void putJpegsInPlace(QPDF& pdf, const CalendraQpdfJob& job) {
    for (QPDFObjectHandle& o : pdf.getAllObjects()) {
        if (!o.isStream())
            continue;
        QPDFObjectHandle dict = o.getDict();
        if (!dict.getKey("/Subtype").isNameAndEquals("/Image") || !dict.getKey("/Width").isInteger() ||
            !dict.getKey("/Height").isInteger() || dict.getKey("/Height").getIntValue() != job.markerHeight)
            continue;
        // The width carries the picture's index: with markerWidth 1000 and jpegCount 3, widths
        // 1000 to 1002 mean jpegs 0 to 2, and an image 1003 wide is left as it is.
        const long long i = dict.getKey("/Width").getIntValue() - job.markerWidth;
        if (i < 0 || i >= job.jpegCount)
            continue;
        const CalendraQpdfJpeg& jpeg = job.jpegs[i];
        // These entries describe the marker's own pixels; left in place, they would still be
        // applied to the JPEG.
        for (const char* key : {"/SMask", "/Mask", "/Decode", "/DecodeParms", "/ImageMask"})
            dict.removeKey(key);
        dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
        if (jpeg.size <= 0) { // one fully transparent pixel
            o.replaceStreamData(std::string(1, '\0'), QPDFObjectHandle::newNull(),
                                QPDFObjectHandle::newNull());
            dict.replaceKey("/Width", QPDFObjectHandle::newInteger(1));
            dict.replaceKey("/Height", QPDFObjectHandle::newInteger(1));
            dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceGray"));
            // The single zero byte of the soft mask means opacity 0, which hides the grey pixel it
            // belongs to.
            QPDFObjectHandle mask = QPDFObjectHandle::newStream(&pdf, std::string(1, '\0'));
            QPDFObjectHandle md = mask.getDict();
            md.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
            md.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
            md.replaceKey("/Width", QPDFObjectHandle::newInteger(1));
            md.replaceKey("/Height", QPDFObjectHandle::newInteger(1));
            md.replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceGray"));
            md.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
            dict.replaceKey("/SMask", mask);
            continue;
        }
        // The bytes are already compressed, so they go in unchanged under the JPEG filter. Their
        // length is passed explicitly because a JPEG contains zero bytes. The colour space set
        // below requires a three-component JPEG.
        o.replaceStreamData(std::string(jpeg.bytes, size_t(jpeg.size)),
                            QPDFObjectHandle::newName("/DCTDecode"), QPDFObjectHandle::newNull());
        dict.replaceKey("/Width", QPDFObjectHandle::newInteger(jpeg.width));
        dict.replaceKey("/Height", QPDFObjectHandle::newInteger(jpeg.height));
        dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceRGB"));
    }
}

void tell(char* error, int errorSize, const char* text) {
    if (!error || errorSize <= 0)
        return;
    // strncpy writes no terminator when it cuts the text, hence the explicit one: an errorSize of
    // 8 keeps 7 bytes and the zero.
    std::strncpy(error, text, size_t(errorSize) - 1);
    error[errorSize - 1] = '\0';
}

} // namespace

extern "C" __attribute__((visibility("default"))) int calendra_qpdf_finish(const CalendraQpdfJob* job,
                                                                           char* error, int errorSize) {
    // Holds the code of the stage in progress; it changes only after the pictures are placed, so
    // both handlers can return it.
    int failure = CalendraQpdfReadFailed;
    try {
        QPDF in;
        in.setAttemptRecovery(false); // a damaged file is a failed run, not one to mend
        in.processFile(job->input);
        putJpegsInPlace(in, *job);
        failure = CalendraQpdfWriteFailed;
        QPDFWriter w(in, job->output);
        w.setStreamDataMode(qpdf_s_preserve); // the pages' streams stay as written
        const std::string user = job->userPassword ? job->userPassword : "";
        const std::string owner = job->ownerPassword && *job->ownerPassword ? job->ownerPassword : user;
        // With R6 (AES-256) the flags allow accessibility and copying, refuse the four kinds of
        // change, and allow full printing. An absent or empty owner password has taken the user
        // password's value by now.
        if (!user.empty() || !owner.empty())
            w.setR6EncryptionParameters(user.c_str(), owner.c_str(), true, true, false, false, false, false,
                                        qpdf_r3p_full, true);
        w.write();
    } catch (const std::exception& e) {
        tell(error, errorSize, e.what());
        return failure;
    } catch (...) { // out of memory
        tell(error, errorSize, "");
        return failure;
    }
    return CalendraQpdfDone;
}
