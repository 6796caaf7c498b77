/*
 * Brings a chosen file into the main window: the job kind derived from its absolute native path
 * picks the window's kind and the folder listing's pattern, then the file is picked in that list.
 */
#include "ui/openfile.h"

#include <QDir>
#include <QFileInfo>

#include "core/text.h"
#include "import/dispatch.h"
#include "ui/lists.h"
#include "ui/mainwindow.h"

namespace kavu::ui {

void ChooseFile(MainWindow& window, const QString& file) {
  const QFileInfo info(file);
  const QString path = QDir::toNativeSeparators(info.absoluteFilePath());
  const JobFiles job = DeriveJobFiles(path.toStdString());
  const int kind = job.kind;
  window.SelectKind(kind);
  window.ShowFolder(QDir::toNativeSeparators(info.absolutePath()).toStdString(),
                    PatternOfKind(kind));
  auto* list = window.findChild<FileList*>(QStringLiteral("lstfile"));
  const QList<QListWidgetItem*> items =
      list != nullptr
          ? list->findItems(info.fileName(), Qt::MatchFixedString | Qt::MatchCaseSensitive)
          : QList<QListWidgetItem*>();
  // With no list found, or no exact case-sensitive match for the name, the full path goes into the
  // file box instead.
  if (items.isEmpty()) {
    window.SetFileBox(path.toStdString());
    return;
  }
  list->setCurrentItem(items.front());
  window.lstfile_Click(items.front());
}

}  // namespace kavu::ui
