#include "laurex/model/classlist/compoundfile.h"

#include "laurex/model/classlist/workbook.h"

#include <QLoggingCategory>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

#include <memory>
#include <mutex>

namespace compoundfile {
namespace {

// Off unless asked for (QT_LOGGING_RULES="laurex.compoundfile.debug=true").
Q_LOGGING_CATEGORY(compoundLog, "laurex.compoundfile", QtWarningMsg)

struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using Input = std::unique_ptr<GsfInput, Unref>;
using Infile = std::unique_ptr<GsfInfile, Unref>;

// The library's own complaints about a damaged file are English; they go to the
// log, and the user reads our reason.
void toLog(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer) {
    qCDebug(compoundLog) << domain << message;
}

void start() {
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        for (const char* domain : {"libgsf", "libgsf:msole"})
            g_log_set_handler(domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK), toLog, nullptr);
    });
}

Input child(GsfInfile* file, const char* name) { return Input(gsf_infile_child_by_name(file, name)); }

}  // namespace

bool looksLike(const QByteArray& bytes) { return bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"); }

QByteArray workbookStream(const QByteArray& bytes) {
    start();
    const Input memory(gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.constData()), bytes.size(), FALSE));
    GError* error = nullptr;
    const Infile file(memory ? gsf_infile_msole_new(memory.get(), &error) : nullptr);
    if (error) {
        qCDebug(compoundLog) << error->message;
        g_error_free(error);
    }
    if (!file)
        throw BadWorkbook(workbook::damaged());
    // An encrypted Office workbook, whatever its name, is a compound file holding
    // the encrypted package.
    if (child(file.get(), "EncryptedPackage") || child(file.get(), "EncryptionInfo"))
        throw BadWorkbook(workbook::encrypted());
    // Excel 5.0/95 names it "Book"; the reader tells its records apart.
    Input stream = child(file.get(), "Workbook");
    if (!stream)
        stream = child(file.get(), "Book");
    if (!stream)
        throw BadWorkbook(QStringLiteral("to plik pakietu Office, ale nie skoroszyt .xls."));
    // Each sector of a stream lies once in the file, so a stream longer than the
    // file reuses sectors: its chain loops.
    const gsf_off_t size = gsf_input_size(stream.get());
    if (size <= 0 || size > bytes.size())
        throw BadWorkbook(workbook::damaged());
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (!gsf_input_read(stream.get(), static_cast<size_t>(size), reinterpret_cast<guint8*>(out.data())))
        throw BadWorkbook(workbook::damaged());
    return out;
}

}  // namespace compoundfile
