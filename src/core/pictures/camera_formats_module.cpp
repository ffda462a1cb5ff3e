#include "core/pictures/camera_formats_module.h"

#include <QLibrary>
#include <atomic>

#include "system/module_file.h"
#include "system/program_folder.h"

namespace pictavo {

namespace {

std::atomic<CameraFormatsModule*> replacement{nullptr};

QString programModulePath() {
    const QString folder = programFolder();
    if (folder.isEmpty()) return {};
    return folder + QLatin1Char('/') + moduleFileName(QStringLiteral("pictavo_camera_formats"));
}

}  // namespace

CameraFormatsModule::CameraFormatsModule(QString path) : path_(std::move(path)) {}

CameraFormatsModule::CameraFormatsModule(const CameraFormatReaders* linked) {
    std::call_once(opened_, [&] { readers_ = linked; });
}

const CameraFormatReaders* CameraFormatsModule::readers() {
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
    if (moduleIsCutShort(path_)) {
        failureText_ = QStringLiteral("Cannot load library %1: the file is cut short").arg(path_);
        return;
    }
    // Never unloaded: the readers' code must outlive every picture they made
    // (a HEIF picture's pixels are freed by the module's own function). All
    // symbols are bound now, so a damaged module fails here and not in the
    // middle of a decode.
    QLibrary library(path_);
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) {
        failureText_ = library.errorString();
        return;
    }
    const auto entry =
        reinterpret_cast<CameraFormatReadersEntry>(library.resolve(kCameraFormatReadersEntry));
    readers_ = entry ? entry() : nullptr;
    if (!readers_) failureText_ = QStringLiteral("%1 has no readers").arg(library.fileName());
}

CameraFormatsModule& cameraFormatsModule() {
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
