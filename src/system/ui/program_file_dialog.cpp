#include "system/ui/program_file_dialog.h"

#include <QFileSystemModel>
#include <QSortFilterProxyModel>

#include "system/program_files.h"

namespace pictavo {

namespace {

// Keeps folders and programs of the dialog's file model. The model's own
// filter cannot ask for executable files: a permission flag makes it hide the
// entries with the permissions left unnamed, so QDir::Executable alone hides
// every readable file and folder.
class ProgramsOnlyModel : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // The file model sorts, folders first; a sort here would mix them in.
    void sort(int column, Qt::SortOrder order) override { sourceModel()->sort(column, order); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const auto* files = static_cast<const QFileSystemModel*>(sourceModel());
        const QFileInfo entry = files->fileInfo(files->index(row, 0, parent));
        return entry.isDir() || isProgramFile(entry);
    }
};

}  // namespace

ProgramFileDialog::ProgramFileDialog(QWidget* parent, const QString& title, const QString& folder)
    : QFileDialog(parent, title, folder) {
    // Only the dialog made of widgets takes a proxy model; a platform's own
    // dialog would list everything.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setNameFilter(programsNameFilter());
    setProxyModel(new ProgramsOnlyModel(this));
}

void ProgramFileDialog::accept() {
    for (const QString& path : selectedFiles()) {
        const QFileInfo chosen(path);
        if (chosen.exists() && !chosen.isDir() && !isProgramFile(chosen)) return;
    }
    QFileDialog::accept();
}

}  // namespace pictavo
