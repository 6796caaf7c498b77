// Qt's own dialogs as the program opens them show no English Qt asked to translate.
#include <QTranslator>
#include <map>
#include <set>
#include <tuple>

#include "support.h"
#include "ui/dialog.h"
#include "ui/map_window.h"

using namespace kavu;
using namespace kavu::ui;
using namespace kavu::ui::test;

namespace {

// One text Qt asked to have translated: context, source, disambiguation.
using Request = std::tuple<QByteArray, QByteArray, QByteArray>;

// Installed last, so asked first: records every request and answers none,
// leaving the answer to the program's translation.
struct Requests : QTranslator {
  mutable std::set<Request> asked;
  QString translate(const char* context, const char* source, const char* disambiguation,
                    int) const override {
    asked.emplace(context, source, disambiguation);
    return {};
  }
  bool isEmpty() const override { return false; }
};

// Where a dialog shows a text, and the text.
using Shown = std::pair<QString, QString>;

void Add(std::vector<Shown>& shown, const QObject& object, const char* what, const QString& text) {
  const QString where = QLatin1String(object.metaObject()->className()) + ' ' + QLatin1String(what);
  if (!text.isEmpty()) shown.push_back({where, text});
}

// The visible texts of a dialog: its title, the texts of its buttons, labels,
// group boxes, tabs, list entries and actions, the tool tips, the headings
// of its lists and the places of a file dialog's side bar.
void VisibleTexts(QWidget& dialog, std::vector<Shown>& shown) {
  Add(shown, dialog, "title", dialog.windowTitle());
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&dialog)) continue;
    Add(shown, *w, "tool tip", w->toolTip());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) Add(shown, *w, "text", button->text());
    if (auto* label = qobject_cast<QLabel*>(w)) Add(shown, *w, "text", label->text());
    if (auto* group = qobject_cast<QGroupBox*>(w)) Add(shown, *w, "title", group->title());
    if (auto* line = qobject_cast<QLineEdit*>(w)) Add(shown, *w, "hint", line->placeholderText());
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < tabs->count(); ++i) Add(shown, *w, "tab", tabs->tabText(i));
    if (auto* box = qobject_cast<QComboBox*>(w); box != nullptr && box->isEnabled())
      for (int i = 0; i < box->count(); ++i) Add(shown, *w, "entry", box->itemText(i));
    if (auto* header = qobject_cast<QHeaderView*>(w); header != nullptr && header->model())
      for (int i = 0; i < header->count(); ++i)
        if (!header->isSectionHidden(i))
          Add(shown, *w, "heading",
              header->model()->headerData(i, header->orientation()).toString());
    if (w->objectName() == QLatin1String("sidebar"))
      for (int i = 0; i < static_cast<QListView*>(w)->model()->rowCount(); ++i)
        Add(shown, *w, "place", static_cast<QListView*>(w)->model()->index(i, 0).data().toString());
  }
  for (QAction* action : dialog.findChildren<QAction*>()) {
    if (!action->isVisible()) continue;
    Add(shown, *action, "text", action->text());
    if (action->toolTip() != QString(action->text()).remove(QLatin1Char('&')))
      Add(shown, *action, "tool tip", action->toolTip());
  }
}

// Those texts on every page of the dialog's tabs.
std::vector<Shown> TextsOf(QWidget& dialog) {
  std::vector<Shown> shown;
  VisibleTexts(dialog, shown);
  for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
    const int current = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      VisibleTexts(dialog, shown);
    }
    tabs->setCurrentIndex(current);
  }
  return shown;
}

// The program's translation, looked up on its own.
QString Vietnamese(const QTranslator& vi, const Request& r) {
  const auto& [context, source, disambiguation] = r;
  return vi.translate(context.constData(), source.constData(),
                      disambiguation.isEmpty() ? nullptr : disambiguation.constData());
}

}  // namespace

class DialogsTest : public QObject {
  Q_OBJECT

  QTemporaryDir store_, work_;
  Requests requests_;
  QTranslator vi_;
  // The map window on the scratch field book and its sketch, shown.
  void open(MapWindow& map) const {
    map.setSurvey(Survey{}, work_.filePath(QStringLiteral("job1.asc")).toStdString(),
                  work_.filePath(QStringLiteral("job1.sdo")).toStdString());
    map.show();
  }

  // The texts the dialog shows that are English texts Qt asked for and the
  // translation leaves English (or has not), as "where: text" lines.
  QStringList leftovers(QWidget& dialog) const {
    std::map<QString, bool> english;  // source -> the translation keeps it
    for (const Request& r : requests_.asked) {
      const QString source = QString::fromUtf8(std::get<1>(r));
      english[source] = english[source] || Vietnamese(vi_, r) == source;
    }
    QStringList found;
    for (const auto& [where, text] : TextsOf(dialog)) {
      const auto it = english.find(text);
      if (it != english.end() && !it->second) found << where + QStringLiteral(": ") + text;
    }
    return found;
  }

 private slots:
  void initTestCase() {
    UseScratchSettings(store_);
    if (!UseVietnamese(QStringLiteral(KAVU_TRANSLATION_DIR)))
      QSKIP("no kavu_vi.qm in the build: Qt's translation tools were not found");
    QVERIFY(vi_.load(QStringLiteral("kavu_vi"), QStringLiteral(KAVU_TRANSLATION_DIR)));
    QCoreApplication::installTranslator(&requests_);
    for (const auto& [name, bytes] : std::initializer_list<std::pair<const char*, QByteArray>>{
             {"job1.asc", QByteArray(1536, 'x')},
             {"job1.sdo", "Khu do: Tan Phu\r\n  1   12.50   90 00 00\r\n"},
             {"notes.txt", "ghi chu\n"},
             {"view.png", QByteArray(3000, 'p')}})
      WriteAll(work_.filePath(QLatin1String(name)), bytes);
  }

  void sizesDatesAndFoldersOfTheLists() {
    QStringList sizes;
    for (const qint64 b :
         {1023LL, 1024LL, 1075LL, 1076LL, 1048524LL, 1048575LL, 10LL << 30, 1LL << 40, 2LL << 50})
      sizes << FileSizeText(b);
    QCOMPARE(sizes, QStringList({"1023 byte", "1,0 KB", "1,0 KB", "1,1 KB", "1023,9 KB", "1,0 MB",
                                 "10,0 GB", "1,0 TB", "2048,0 TB"}));
    QCOMPARE(FileDateText(QDateTime(QDate(1999, 12, 31), QTime(0, 0, 59))),
             QStringLiteral("31/12/1999 00:00"));
    // The folder box: a path of 25 characters or more as "..." and its last 24.
    QCOMPARE(ShortFolderText(QString(24, 'a')) + ShortFolderText('/' + QString(24, 'b')),
             QString(24, 'a') + "..." + QString(24, 'b'));
  }

  // The sketch's print preview, its print dialog, printer properties, page setup.
  void printPreviewAndItsDialogs() {
    MapWindow map;
    open(map);
    QStringList found;
    int dialogs = 0;
    auto look = [&](QDialog& dialog, const char* picture) {
      ++dialogs;
      dialog.resize(dialog.sizeHint().expandedTo(dialog.size()));
      QApplication::processEvents();
      found << leftovers(dialog);
      if (picture != nullptr) QVERIFY(Snap(dialog, picture));
    };
    auto action = [](QWidget& dialog, const char* text) {
      const QString caption = QCoreApplication::translate("QPrintPreviewDialog", text);
      for (QAction* a : dialog.findChildren<QAction*>())
        if (a->text() == caption) return a;
      qFatal("the preview has no action %s", text);
    };
    QString zoom;
    auto seen = WhenShown([&](QDialog& preview) {
      preview.resize(900, 700);
      look(preview, "kavu-print-preview.png");
      // A zoom typed as the preview writes it, with a decimal point.
      QLineEdit* factor = preview.findChild<QComboBox*>()->lineEdit();
      factor->selectAll();
      QTest::keyClicks(factor, QStringLiteral("150.5"));
      QTest::keyClick(factor, Qt::Key_Return);
      zoom = factor->text();
#ifdef Q_OS_WIN
      // On Windows the print dialog and the page setup are the system's own,
      // in the system's language: Qt has no dialogs of its own for them there.
      return;
#endif
      WhenShown([&](QDialog& print) {
        look(print, nullptr);
        for (QPushButton* b : print.findChildren<QPushButton*>())
          if (b->text() == QCoreApplication::translate("QPrintDialog", "&Options >>")) b->click();
        look(print, "kavu-print-dialog.png");
        auto* properties = print.findChild<QPushButton*>(QStringLiteral("properties"));
        if (properties != nullptr && properties->isEnabled()) {
          WhenShown([&](QDialog& d) { look(d, "kavu-print-properties.png"); });
          properties->click();
        }
      });
      action(preview, "Print")->trigger();
      WhenShown([&](QDialog& setup) { look(setup, "kavu-page-setup.png"); });
      action(preview, "Page setup")->trigger();
    });
    Child<QAction>(map, "printSketch")->trigger();
    QVERIFY(*seen && zoom == QStringLiteral("150.5%"));
#ifdef Q_OS_WIN
    QCOMPARE(dialogs, 1);
#else
    QVERIFY2(dialogs >= 4, qPrintable(QString::number(dialogs)));
#endif
    QCOMPARE(Lines(found), QString());
  }

  // The map window's save dialog and the program's own open-file dialog.
  void fileDialogs() {
    MapWindow map;
    open(map);
    for (const bool own : {false, true}) {
      QStringList found, question;
      QString accept;
      const auto shown = WhenShown([&](QDialog& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        found << leftovers(dialog);
        QAbstractButton* ok = dialog.findChild<QDialogButtonBox*>()->buttons().first();
        accept = ok->text();
        QVERIFY(Snap(dialog, own ? "kavu-open-dialog.png" : "kavu-save-dialog.png"));
        if (own) return;
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* kinds = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        for (const int k : {1, 0}) {
          question << name->text();
          kinds->setCurrentIndex(k);
          emit kinds->activated(k);
        }
        // No to replacing keeps the dialog open.
        const auto asked = WhenShown([&](QDialog& box) {
          found << leftovers(box);
          question << static_cast<QMessageBox&>(box).text();
        });
        name->setText(QStringLiteral("view"));
        ok->click();
        question << (*asked && dialog.isVisible() ? "kept" : "gone");
      });
      if (own) ChooseFile(&map, Q(kChooseKcFile), work_.path(), {Q(kAllFiles)});
      if (!own) Child<QAction>(map, "saveView")->trigger();
      QVERIFY(*shown);
      QCOMPARE(Lines(found), QString());
      QCOMPARE(QString(accept).remove(QLatin1Char('&')),
               (own ? Q(kOpen) : Q(kSave)).remove(QLatin1Char('&')));
      if (!own)
        QCOMPARE(question, QStringList({"job1.png", "job1.svg",
                                        "File view.png đã có.\nCó ghi đè lên không?", "kept"}));
    }
  }

  void everyRequestTranslated() {
    QStringList missing;
    for (const Request& r : requests_.asked)
      if (Vietnamese(vi_, r).isEmpty())
        missing << QString::fromUtf8(std::get<0>(r) + " | " + std::get<1>(r) + " | " +
                                     std::get<2>(r));
    QCOMPARE(Lines(missing), QString());
  }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
