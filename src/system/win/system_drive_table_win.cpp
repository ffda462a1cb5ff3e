// The drive table on Windows: the drive letters, their volume labels, and a
// drive is available when its volume answers.

#include "system/system_drive_table.h"
#include "system/win/win32/system_calls.h"

namespace pictavo {

namespace {

class LetterDriveTable : public DriveTable {
public:
    QList<Drive> drives() override {
        QList<Drive> out;
        const unsigned mask = win32::logicalDrives();
        for (int i = 0; i < 26; ++i) {
            if (!(mask & (1u << i))) continue;
            Drive d;
            d.root = QString(QChar('A' + i)) + QStringLiteral(":\\");
            std::string label;
            std::string fileSystem;
            // Removable drives without a medium are listed without a label.
            win32::volumeInformation(d.root.toStdString(), &label, &fileSystem);
            d.label = QString::fromStdString(label);
            d.fsType = QString::fromStdString(fileSystem);
            d.device = d.root.left(2);
            out << d;
        }
        return out;
    }

    bool isAvailable(const QString& root) override {
        std::string label;
        std::string fileSystem;
        return win32::volumeInformation(root.toStdString(), &label, &fileSystem);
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
        const unsigned type = win32::driveType(path.toLocal8Bit().toStdString());
        return type <= 6 ? static_cast<DriveType>(type) : DriveType::Unknown;
    }
};

}  // namespace

std::unique_ptr<DriveTable> makeSystemDriveTable() { return std::make_unique<LetterDriveTable>(); }

}  // namespace pictavo
