/*
 * Opens the readers once for each CameraFormatsModule, through a std::once_flag that the
 * linked-readers constructor, readers() and failureText() share, so whichever of them runs first
 * does the work and every later call gets its result. open() refuses an empty path or a cut-short
 * file, then loads the entry point and passes the table it returns to accept(). accept() keeps the
 * table only when mismatchOf() finds nothing, so a refused one leaves readers_ null and
 * failureText_ saying why. cameraFormatsModule() hands out a replacement set by a
 * CameraFormatsModuleInUse, else the program's own module, made on first use.
 */
#include "core/pictures/camera_formats_module.h"

#include <atomic>

#include "system/module_file.h"
#include "system/native_name.h"
#include "system/program_folder.h"

namespace pictavo {

namespace {

// Null while no CameraFormatsModuleInUse lives.
std::atomic<CameraFormatsModule*> replacement{nullptr};

QString programModulePath() {
    const QString folder = programFolder();
    // An empty path makes open() report the program's folder as unknown.
    if (folder.isEmpty()) return {};
    return folder + QLatin1Char('/') + moduleFileName(QStringLiteral("pictavo_camera_formats"));
}

// Why a table that `source` gave cannot be called through; empty when it can.
// The version and the size come first in every table and are read first.
QString mismatchOf(const CameraFormatReaders& readers, const QString& source) {
    // The size is checked beside the version, so a table that grew under the same version is still
    // refused.
    if (readers.version != kCameraFormatReadersVersion || readers.size != sizeof readers)
        return QStringLiteral(
                   "%1 is from another build of Pictavo: its reader table is version "
                   "%2 of %3 bytes, this program reads version %4 of %5 bytes")
            .arg(source)
            .arg(readers.version)
            .arg(readers.size)
            .arg(kCameraFormatReadersVersion)
            .arg(sizeof readers);
    // The table's own shape can match while the types passed across it differ in size.
    if (readers.typeSizes != passedTypeSizes())
        return QStringLiteral(
                   "%1 is from another build of Pictavo: the pictures its readers "
                   "hand back are laid out otherwise")
            .arg(source);
    return {};
}

}  // namespace

CameraFormatsModule::CameraFormatsModule(QString path) : path_(std::move(path)) {}

CameraFormatsModule::CameraFormatsModule(const CameraFormatReaders* linked) {
    // Spending the flag here keeps a later readers() or failureText() from running open() on the
    // empty path.
    std::call_once(opened_, [&] { accept(linked, QStringLiteral("The linked readers")); });
}

const CameraFormatReaders* CameraFormatsModule::readers() {
    // Threads that come while another is opening wait in call_once, so readers_ is read only once
    // it is set.
    std::call_once(opened_, [this] { open(); });
    return readers_;
}

QString CameraFormatsModule::failureText() {
    std::call_once(opened_, [this] { open(); });
    return failureText_;
}

void CameraFormatsModule::open() {
    if (path_.isEmpty()) {
        failureText_ = QStringLiteral("The program's folder is unknown");
        return;
    }
    const QString shownPath = readableName(path_);
    if (moduleIsCutShort(path_)) {
        failureText_ =
            QStringLiteral("Cannot load library %1: the file is cut short").arg(shownPath);
        return;
    }
    // Never unloaded: the readers' code must outlive every picture they made
    // (a HEIF picture's pixels are freed by the module's own function).
    const auto entry = reinterpret_cast<CameraFormatReadersEntry>(
        loadModuleEntry(path_, kCameraFormatReadersEntry, failureText_));
    if (!entry) return;
    accept(entry(), shownPath);
}

void CameraFormatsModule::accept(const CameraFormatReaders* readers, const QString& source) {
    if (!readers) {
        failureText_ = QStringLiteral("%1 has no readers").arg(source);
        return;
    }
    failureText_ = mismatchOf(*readers, source);
    // On any mismatch readers_ stays null, so readers() returns null for the module's whole life.
    if (failureText_.isEmpty()) readers_ = readers;
}

CameraFormatsModule& cameraFormatsModule() {
    // The acquire pairs with the release that put the module in place, so the module it set is
    // seen whole.
    if (CameraFormatsModule* module = replacement.load(std::memory_order_acquire)) return *module;
    static CameraFormatsModule program(programModulePath());
    return program;
}

CameraFormatsModuleInUse::CameraFormatsModuleInUse(CameraFormatsModule& module)
    : previous_(replacement.exchange(&module, std::memory_order_acq_rel)) {}

CameraFormatsModuleInUse::~CameraFormatsModuleInUse() {
    replacement.store(previous_, std::memory_order_release);
}

}  // namespace pictavo
