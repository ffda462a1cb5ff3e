// The drive table on Windows: the drive letters, their volume labels, and a
// drive is available when its volume answers.

#include <windows.h>

#include "system/system_drive_table.h"

namespace pictavo {

namespace {

class LetterDriveTable : public DriveTable {
public:
    QList<Drive> drives() override {
        QList<Drive> out;
        const DWORD mask = GetLogicalDrives();
        for (int i = 0; i < 26; ++i) {
            if (!(mask & (1u << i))) continue;
            Drive d;
            d.root = QString(QChar('A' + i)) + ":\\";
            wchar_t label[MAX_PATH + 1] = {};
            wchar_t fs[MAX_PATH + 1] = {};
            // Removable drives without a medium are listed without a label.
            const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
            if (GetVolumeInformationW(reinterpret_cast<LPCWSTR>(d.root.utf16()), label, MAX_PATH,
                                      nullptr, nullptr, nullptr, fs, MAX_PATH)) {
                d.label = QString::fromWCharArray(label);
                d.fsType = QString::fromWCharArray(fs);
            }
            SetErrorMode(oldMode);
            d.device = d.root.left(2);
            out << d;
        }
        return out;
    }

    bool isAvailable(const QString& root) override {
        const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
        const bool ok = GetVolumeInformationW(reinterpret_cast<LPCWSTR>(root.utf16()), nullptr, 0,
                                              nullptr, nullptr, nullptr, nullptr, 0) != 0;
        SetErrorMode(oldMode);
        return ok;
    }

    // The drive's root from the first characters of the text: "e" and "e:"
    // become "e:\", "e:\Pictures" becomes "e:\"; three characters stay.
    DriveType driveType(const QString& root) override {
        QString path = root;
        if (path.size() >= 4)
            path = path.left(3);
        else if (path.size() == 1)
            path += ":\\";
        else if (path.size() == 2)
            path += "\\";
        const QByteArray ansi = path.toLocal8Bit();
        const UINT type = GetDriveTypeA(ansi.constData());
        return type <= 6 ? static_cast<DriveType>(type) : DriveType::Unknown;
    }
};

}  // namespace

std::unique_ptr<DriveTable> makeSystemDriveTable() { return std::make_unique<LetterDriveTable>(); }

}  // namespace pictavo
