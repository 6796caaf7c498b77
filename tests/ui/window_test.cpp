// The main window driven as a surveyor would.
#include <sstream>
#include <tuple>

#include "cli/cli.h"
#include "core/messages.h"
#include "core/typed_numbers.h"
#include "products/geodesy.h"
#include "products/gis.h"
#include "support.h"
#include "tests/generated_book.h"
#include "ui/adjustment_options.h"
#include "ui/nhapsdo.h"
#include "ui/openfile.h"
#include "ui/runthread.h"

using namespace kavu;
using namespace kavu::ui;
using namespace kavu::ui::test;

namespace {

// Clicks (or double-clicks) a file of the file list as the mouse would.
void ClickFile(MainWindow& w, const char* name, bool twice = false) {
  auto* list = Child<FileList>(w, "lstfile");
  const QPoint at = list->visualItemRect(list->findItems(name, Qt::MatchExactly).value(0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// The batch command's exit on a copy of the desk's job1.asc named batch.asc.
int BatchExit(const Desk& desk, std::vector<std::string> args) {
  if (!QFile::copy(desk.path("job1.asc"), desk.path("batch.asc"))) return -1;
  args.push_back(desk.path("batch.asc").toStdString());
  const std::vector<std::string_view> views(args.begin(), args.end());
  std::ostringstream out, err;
  return RunCli(views, out, err, false);
}

bool IsSummary(const Question& q) { return q.text.startsWith(Q(msg::kTotalStations)); }

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

  QTemporaryDir store_;

 private slots:
  void init() { UseScratchSettings(store_); }

  void settingsAreKeptBetweenSessions() {
    const std::vector<std::tuple<const char*, const char*, QString>> texts = {
        {"txtFKC", "KAVU_txtFKC", "/data/kc, chung.txt"},
        {"Htxt", "KAVU_HTXT", "1.5"},
        {"txtSoleDC", "KAVU_SoleDC", "3"}};
    const std::vector<std::tuple<const char*, const char*, Qt::CheckState>> boxes = {
        {"ckKC", "KAVU_ckKC", Qt::Checked}, {"fkc", "KAVU_Fkc", Qt::Checked},
        {"fasc", "KAVU_Fasc", Qt::Checked}, {"fcp", "KAVU_Fcp", Qt::Checked},
        {"ftd", "KAVU_Ftd", Qt::Unchecked}, {"fdc", "KAVU_Fdc", Qt::Unchecked}};
    {
      Desk desk;
      QCOMPARE(BoxState(desk.at<QCheckBox>("fdxf")), 2);  // grayed, never stored
      for (const auto& [name, key, text] : texts) desk.at(name)->setText(text);
      for (const auto& [name, key, on] : boxes) desk.at<QCheckBox>(name)->setCheckState(on);
      desk.w.SelectKind(5);
      desk.w.show();
      desk.person.answers = {MsgAnswer::No};
      QTest::keyClick(&desk.w, Qt::Key_Escape);  // the cancel button is thoat
      QCOMPARE(desk.told().text, Q(kExitQuestion));
      QVERIFY(!desk.ended && !Store().contains(Key("KAVU_Ftd")));
      desk.press(desk.w, "thoat");  // Yes this time
      QVERIFY(desk.ended);
    }
    MainWindow again;
    for (const auto& [name, key, text] : texts)
      QCOMPARE(std::pair(Stored(key), Child<QLineEdit>(again, name)->text()),
               std::pair(text, text));
    for (const auto& [name, key, on] : boxes)
      QCOMPARE(std::pair(Stored(key), Child<QCheckBox>(again, name)->checkState()),
               std::pair(QString::number(on == Qt::Checked), on));
    QCOMPARE(Child<FileList>(again, "lstfile")->pattern(), QStringLiteral("*.idx"));
  }

  // However the list's current file changes, it is the chosen file.
  void theChosenFileNamesTheProducts() {
    Desk desk;
    QVERIFY(QDir(desk.work.path()).mkpath(QStringLiteral("Data/Khảo sát")));
    const QString survey = Native(desk.work.path() + QStringLiteral("/Data/Khảo sát"));
    for (const char* name : {"/job1.sdr", "/job2.sdr", "/job1.asc"}) WriteAll(survey + name, "x");
    MainWindow& w = desk.w;
    w.show();
    QVERIFY(desk.at<FolderList>("lsttm")->setPath(survey));
    desk.at<QComboBox>("cbkieu")->setFocus();
    QTest::keyClick(desk.at<QComboBox>("cbkieu"), Qt::Key_Down);  // the user picks the SDR kind
    ClickFile(w, "job1.sdr");
    QCOMPARE(Q(w.jobFiles().regeneratedBook), Native(desk.work.path() + "/Data/TRIDO/job1.asc"));
    QTest::keyClick(desk.at<FileList>("lstfile"), Qt::Key_Down);
    QCOMPARE(desk.at("txtfile")->text(), survey + Native("/job2.sdr"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(survey + "/job1.sdr")});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    static_cast<QObject&>(w).event(&drop);  // only drops of its own drags reach it otherwise
    QCOMPARE(Q(w.jobFiles().stem), survey + Native("/job1"));
    w.close();
    MainWindow again;
    QCOMPARE(again.recentFiles(),
             QStringList({survey + Native("/job1.sdr"), survey + Native("/job2.sdr")}));

    // The file of the command line, chosen as a click would, nothing computed.
    ChooseFile(again, survey + Native("/job1.asc"));
    QCOMPARE(Child<QComboBox>(again, "cbkieu")->currentIndex(), 0);
    QCOMPARE(Child<FileList>(again, "lstfile")->currentItem()->text(), QStringLiteral("job1.asc"));
    QCOMPARE(QDir(survey).count(), 5u);
  }

  // No to "continue?" with the editor's edits kept leaves the program there;
  // no to it and to the edits ends it.
  void aComputeAndAStoppedRun() {
    Desk desk;
    MainWindow& w = desk.w;
    QVERIFY(desk.example());
    desk.write("other.asc", "TR A 1 2 3\r\n");
    w.suasolieu_Click();
    w.editor().openFile(desk.path("other.asc"), desk.path("other"), desk.work.path(),
                        QStringLiteral("TR A 1 2 3\n"));
    w.editor().txtsuasl()->appendPlainText(QStringLiteral("TR B 4 5 6"));
    desk.person.answers = {MsgAnswer::No, MsgAnswer::Cancel};
    ClickFile(w, "job1.asc", true);
    const QString summary = desk.person.asked.at(0).text;
    QVERIFY(summary.startsWith(Q(msg::kTotalStations) + " 4\r") &&
            summary.endsWith(Q(msg::kContinue)) && !desk.ended && w.isVisible() &&
            desk.at<QPushButton>("bando")->isEnabled());

    // The same job grown large, so that the run is in its station loop when
    // the stop button is pressed.
    desk.write("job1.asc", QByteArray::fromStdString(testing::GeneratedFieldBook(400, 100)));
    const QStringList files = desk.files();
    const QByteArray points = desk.read("job1.td1");
    auto* stop = desk.at<QPushButton>("dung");
    bool pressed = false;
    // The first progress of the loop waits for this on the window's thread.
    const auto underway = [&] {
      if (std::exchange(pressed, true)) return;
      QVERIFY(stop->isVisible());
      w.tinh_Click();  // no second run
      w.close();       // nor closing
      QTest::mouseClick(stop, Qt::LeftButton);
    };
    connect(w.findChild<RunThread*>(), &RunThread::progressed, &w, underway,
            Qt::BlockingQueuedConnection);
    desk.press(w, "tinh");
    QVERIFY(pressed && w.isVisible() && !desk.ended);
    // In place of the summary; nothing written.
    QCOMPARE(std::tuple(desk.told().text, desk.files(), desk.read("job1.td1")),
             std::tuple(Q(msg::kRunCancelled), files, points));

    desk.write("job1.asc", ReadAll(QStringLiteral(KAVU_EXAMPLES "/job1.asc")));
    desk.person.answers = {MsgAnswer::No, MsgAnswer::No};
    QTest::keyClick(desk.at("txtfile"), Qt::Key_Return);  // tinh is the default
    QVERIFY(desk.ended);
  }

  void referenceSystemAndTheFilesForOtherPrograms() {
    Desk desk;
    QVERIFY(desk.example());
    auto* crs = desk.at<QComboBox>("crs");
    const int hcmc = crs->findText(QStringLiteral("EPSG:9210 "), Qt::MatchStartsWith);
    QVERIFY(hcmc > 0);
    // With PROJ's database each zone names the provinces it serves; a box is
    // offered exactly when this build writes its file.
    if (HaveProjDatabase()) QVERIFY(crs->itemText(hcmc).contains(QStringLiteral("Ho Chi Minh")));
    for (const auto& [name, kind] :
         {std::pair{"fkml", ExportKind::Kml}, std::pair{"fgeojson", ExportKind::GeoJson},
          std::pair{"fgpkg", ExportKind::GeoPackage}, std::pair{"fshp", ExportKind::Shapefiles}})
      QCOMPARE(desk.at<QCheckBox>(name)->isEnabled(), CanWrite(kind));
    crs->setEditText(QStringLiteral("tm3:99"));
    const QStringList before = desk.files();
    desk.w.tinh_Click();
    QCOMPARE(std::pair(desk.told().text, desk.files()), std::pair(Q(kBadCrs), before));

    crs->setCurrentIndex(hcmc);
    for (const char* name : {"fcsv", "fkml"}) desk.at<QCheckBox>(name)->setChecked(true);
    desk.w.tinh_Click();
    const QString summary = desk.told().text;
    QVERIFY2(IsSummary(desk.told()) &&
                 summary.contains(Q(msg::kReferenceSystem) + QStringLiteral("EPSG:9210 VN-2000")),
             qPrintable(summary));
    QCOMPARE(BatchExit(desk, {"--crs", "EPSG:9210", "--csv", desk.path("batch.csv").toStdString()}),
             kExitOk);
    QVERIFY(!desk.read("job1.csv").isEmpty() && desk.read("job1.csv") == desk.read("batch.csv"));
    if (CanWrite(ExportKind::Kml)) QVERIFY(desk.read("job1.kml").contains("<coordinates>106.39"));
    desk.press(desk.w, "thoat");
    MainWindow again;
    QVERIFY(
        Child<QComboBox>(again, "crs")->currentText().startsWith(QStringLiteral("EPSG:9210 ")) &&
        Child<QCheckBox>(again, "fcsv")->isChecked() &&
        !Child<QCheckBox>(again, "fshp")->isChecked());
  }

  void typedNumbersReadAsTheBatchCommandReadsThem() {
    const struct {
      const char *scale, *height, *decimals, *box;  // the box refused, or none
    } cases[] = {{"1:500", "2,5", "3", nullptr},
                 {"1:5OO", "2.0", "2", "TyleTXT"},
                 {"500", "2,5,0", "2", "Htxt"},
                 {"500", "2", "hai", "txtSoleDC"}};
    for (const auto& c : cases) {
      Desk desk;
      QVERIFY(desk.example());
      desk.at<QComboBox>("TyleTXT")->setCurrentText(QLatin1String(c.scale));
      desk.at("Htxt")->setText(QLatin1String(c.height));
      desk.at("txtSoleDC")->setText(QLatin1String(c.decimals));
      desk.at<QCheckBox>("fdxf")->click();
      const QStringList before = desk.files();
      desk.w.tinh_Click();
      if (c.box != nullptr) {
        QCOMPARE(std::tuple(desk.person.asked.size(), desk.told().text, desk.files()),
                 std::tuple(std::size_t{1},
                            Q(TypedRefusalMessage(ReadRunNumbers(c.scale, c.height, c.decimals))),
                            before));
        // The box itself, or the text box of the scale's list box.
        const QWidget* on = desk.w.focusWidget();
        QVERIFY2(on && (on->objectName() == c.box || on->parentWidget()->objectName() == c.box),
                 c.box);
      }
      QCOMPARE(BatchExit(desk, {"--dxf", "--scale", c.scale, "--text-height", c.height,
                                "--height-decimals", c.decimals}),
               c.box != nullptr ? kExitUsage : kExitOk);
      QVERIFY(c.box != nullptr || (IsSummary(desk.told()) && !desk.read("job1.dxf").isEmpty() &&
                                   desk.read("job1.dxf") == desk.read("batch.dxf")));
    }
  }

  // The adjustment's window from its button: Đồng ý keeps what was typed for
  // the form, Hủy and Esc put back what it held, Mặc định the 5" instrument's
  // values; a box the run cannot read is named and shown in it; the values
  // are kept between sessions.
  void theAdjustmentsPrecisionAndLimits() {
    const std::vector<std::pair<const char*, QString>> typed = {
        {"binhsai1", "2"},   {"binhsai2", "3"},  {"binhsai3", "1,5"},    {"binhsai4", "0"},
        {"binhsai5", "2.5"}, {"binhsai6", "20"}, {"binhsai7", "1:10000"}};
    {
      Desk desk;
      QVERIFY(desk.example());
      AdjustmentOptions& form = desk.w.adjustmentOptions();
      const bool hidden = !form.isVisible();
      desk.press(desk.w, "binhsai");
      QVERIFY(hidden && form.isVisible());
      QCOMPARE(Lines(KeyboardFaults(form)), QString());
      for (const auto& [name, text] : typed) Child<QLineEdit>(form, name)->setText(text);
      Child<QCheckBox>(form, "vuotGioiHan")->setChecked(true);
      QVERIFY(Snap(form, "kavu-adjustment.png") && Snap(desk.w, "kavu-main-adjustment.png"));
      desk.press(form, "dongy");
      const adjust::Options o = ReadRunOptions(desk.w.runForm()).options->adjustment;
      const adjust::Precision& p = o.precision;
      QCOMPARE(
          std::vector<double>({p.directionSeconds, p.zenithSeconds, p.distanceMm, p.distancePpm,
                               o.limits.standardisedResidual, o.limits.angularSecondsPerRootAngle,
                               o.limits.relativeMisclosure, double(o.goOnBeyondLimits),
                               double(form.isVisible())}),
          std::vector<double>({2, 3, 1.5, 0, 2.5, 20, 10000, 1, 0}));

      // Typed over, then let go: the texts of Đồng ý stay.
      desk.press(desk.w, "binhsai");
      Child<QLineEdit>(form, "binhsai1")->setText(QStringLiteral("9"));
      Child<QCheckBox>(form, "vuotGioiHan")->setChecked(false);
      QTest::keyClick(&form, Qt::Key_Escape);
      QVERIFY(!form.isVisible() && desk.w.runForm().adjustment.goOnBeyondLimits &&
              desk.w.runForm().adjustment.directionSeconds == "2");

      // A box that cannot be read: named, nothing written, the box shown.
      desk.press(desk.w, "binhsai");
      Child<QLineEdit>(form, "binhsai6")->setText(QStringLiteral("2O"));
      desk.press(form, "dongy");
      const QStringList before = desk.files();
      desk.w.tinh_Click();
      QCOMPARE(std::pair(desk.told().text, desk.files()),
               std::pair(Q("Giới hạn sai số khép góc (\" x căn n) không đọc được: 2O"), before));
      QVERIFY(form.isVisible() && form.focusWidget() == Child<QLineEdit>(form, "binhsai6"));
      Child<QLineEdit>(form, "binhsai6")->setText(QStringLiteral("20"));
      desk.press(form, "dongy");
      desk.press(desk.w, "thoat");
    }
    QCOMPARE(Stored("KAVU_AdjKhepTuongDoi"), QStringLiteral("1:10000"));
    MainWindow again;
    AdjustmentOptions& form = again.adjustmentOptions();
    for (const auto& [name, text] : typed) QCOMPARE(Child<QLineEdit>(form, name)->text(), text);
    QVERIFY(Child<QCheckBox>(form, "vuotGioiHan")->isChecked());
    form.showForm();
    Child<QPushButton>(form, "macdinh")->click();  // the 5" instrument's values
    const AdjustmentForm defaults;
    for (const AdjustmentBox& box : kAdjustmentBoxes)
      QCOMPARE(form.form().*box.text, defaults.*box.text);
    QVERIFY(!form.form().goOnBeyondLimits);
  }

  // Unsaved edits of the field book to compute: Có saves and computes them,
  // Không computes the file on disk and keeps the edits, Hủy computes nothing.
  void unsavedEditsAreSavedLeftOrNotComputed() {
    for (const MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel}) {
      Desk desk;
      QVERIFY(desk.example());
      desk.w.suasolieu_Click();
      QPlainTextEdit* text = desk.w.editor().txtsuasl();
      const QByteArray onDisk = desk.read("job1.asc");
      QTextCursor cursor = text->document()->find(QStringLiteral("DC01 1.45"));
      QVERIFY(!cursor.isNull());
      cursor.insertText(QStringLiteral("DC01 1.55"));
      desk.person.answers = {answer};
      desk.w.tinh_Click();
      const Question& first = desk.person.asked.at(0);
      QVERIFY(first.text.startsWith(Q(kSaveChanges)) && first.buttons == MsgButtons::YesNoCancel);
      const bool computed = desk.person.asked.size() > 1 && IsSummary(desk.told());
      const bool saved = answer == MsgAnswer::Yes;
      QCOMPARE(std::tuple(computed, desk.read("job1.asc") == onDisk, text->document()->isModified(),
                          QFileInfo::exists(desk.path("job1.txt"))),
               std::tuple(answer != MsgAnswer::Cancel, !saved, !saved, computed));
    }
  }

  // The report leads to the second P99, not its namesake.
  void theSummaryLeadsToTheErrorReport() {
    for (const bool errors : {true, false}) {
      Desk desk;
      QVERIFY(desk.example(errors ? "P99 0 10 900000 1.5\r\nP99 0901500\r\n" : ""));
      desk.person.look = [](const Question& question) {
        if (!question.viewReport) return;
        QMessageBox box;
        SetUpMessageBox(box, question);
        box.show();
        QApplication::processEvents();
        Snap(box, "kavu-summary-errors.png");
        question.viewReport();
      };
      desk.w.tinh_Click();
      QVERIFY(IsSummary(desk.told()));
      QCOMPARE(std::pair(bool(desk.told().viewReport), desk.w.viewer().isVisible()),
               std::pair(errors, errors));
      if (errors) {
        QCOMPARE(QFileInfo(desk.w.viewer().file()).fileName(), QStringLiteral("job1.err"));
        QPlainTextEdit* report = desk.w.viewer().txtxem();
        const QTextCursor at = report->document()->find(QStringLiteral("P99"));
        QVERIFY(!at.isNull());
        QTest::mouseDClick(report->viewport(), Qt::LeftButton, {}, report->cursorRect(at).center());
        QVERIFY(desk.w.editor().isVisible());
        QCOMPARE(desk.w.editor().txtsuasl()->textCursor().selectedText(),
                 QStringLiteral("P99 0901500"));
      }
      QVERIFY(desk.at<QPushButton>("bando")->isEnabled());
    }
  }

  // A file that fails leaves the recent list.
  void filesThatFail() {
    Desk desk;
    QVERIFY(desk.example());
    desk.write("empty.asc", "");
    QVERIFY(desk.w.chooseFile(desk.path("empty.asc")));
    const QString empty = Native(desk.path("empty.asc")), job = Native(desk.path("job1.asc"));
    QCOMPARE(desk.w.recentFiles(), QStringList({empty, job}));
    desk.w.tinh_Click();
    QCOMPARE(std::pair(desk.w.lastRun().outcome, desk.w.recentFiles()),
             std::pair(RunOutcome::NotStarted, QStringList({job})));

    // The file box stays on an instrument file whose field book cannot be written.
    desk.write("job.sdr", ReadAll(QStringLiteral(KAVU_EXAMPLES "/instruments/job-sdr.sdr")));
    QVERIFY(QDir(desk.work.path()).mkdir(QStringLiteral("job.asc")));
    QVERIFY(desk.w.chooseFile(desk.path("job.sdr")));
    desk.w.tinh_Click();
    QCOMPARE(desk.at("txtfile")->text(), Native(desk.path("job.sdr")));
    // The summary names the file (its words are the batch command's, see the
    // faults' tests), but no error report, since the run found no error.
    const Question& summary = desk.told();
    QVERIFY2(!desk.w.lastRun().unwritable.empty() && summary.icon == MsgIcon::Exclamation &&
                 summary.text.contains(Native(desk.path("job.asc"))) &&
                 !summary.text.contains(QLatin1String(".err")),
             qPrintable(summary.text));
  }

  void theWindowWorksFromTheKeyboard() {
    Desk desk;
    desk.w.show();
    QCOMPARE(Lines(KeyboardFaults(desk.w)), QString());
    desk.press(desk.w, "nhapsdoButton");
    QVERIFY(desk.w.headerFormLoaded() && desk.w.headerForm().isVisible() &&
            Snap(desk.w.headerForm(), "kavu-header-form.png") &&
            Snap(desk.w, "kavu-main-options.png"));
    // The help lists the instrument files from the table of formats.
    desk.press(desk.w, "trogiup");
    QVERIFY(desk.w.helpWindow() != nullptr);
    const QString help = Child<QTextBrowser>(*desk.w.helpWindow(), "helptext")->toPlainText();
    QVERIFY2(help.contains(QStringLiteral("Số liệu FieldBook SDR (.sdr)")), qPrintable(help));
  }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
