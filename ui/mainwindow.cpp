/*
 * Runs the main window of a program that converts instrument files. The user picks a file through
 * the drive, folder and file lists, the typed file box, drag and drop or the recent-files menu,
 * then ticks the products and fills the numbers. A compute click does these steps in order: take
 * the typed file, read and check the options, settle unsaved edits, run on RunThread with the
 * window locked, then show the summary and, if wanted, the map. job_ is shared by the choosing,
 * running, report and map steps. The running_ and ending_ flags stop actions from starting again
 * while a run or the closing is under way. Form_Load restores the settings at start, and
 * writeSettingsOnce stores them once at the end.
 */
#include "ui/mainwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <array>
#include <optional>
#include <utility>

#include "core/messages.h"
#include "core/tcvn3.h"
#include "core/typed_numbers.h"
#include "import/dispatch.h"
#include "products/reports.h"
#include "ui/adjustment_options.h"
#include "ui/editor.h"
#include "ui/gis_options.h"
#include "ui/lists.h"
#include "ui/map_window.h"
#include "ui/nhapsdo.h"
#include "ui/runthread.h"
#include "ui/settings.h"
#include "ui/texts.h"
#include "ui/timthay.h"

namespace kavu::ui {
namespace {

// fsdo and fdxf start grayed; a click makes them ordinary boxes, the first
// click ticking them.
class ThreeStateBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void nextCheckState() override {
    if (checkState() == Qt::PartiallyChecked) {
      // Tristate is switched off before ticking, so the box can never return to the grayed state;
      // later clicks only cycle between ticked and unticked through the base class.
      setTristate(false);
      setCheckState(Qt::Checked);
    } else {
      QCheckBox::nextCheckState();
    }
  }
};

// The object name matters: buildControls finds controls by name with findChild to add access keys
// and tool tips, and to locate "tinh" and "thoat".
QCheckBox* MakeBox(QWidget* parent, const char* name, std::string_view caption) {
  auto* box = new QCheckBox(Q(caption), parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

QLabel* MakeLabel(QWidget* parent, const char* name, std::string_view caption) {
  auto* label = new QLabel(Q(caption), parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& text) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(QLatin1String(name));
  return edit;
}

// A whole number stored as text, or nothing.
std::optional<int> StoredInt(const QString& text) {
  bool ok = false;
  // Surrounding spaces are trimmed, so " 1 " reads as 1. Empty text or text such as "2.0" fails
  // toInt and gives nullopt.
  const int value = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

// A stored state applied to a two-state box; other values leave it as it is.
void RestoreBox(QCheckBox* box, const QString& stored) {
  const std::optional<int> state = StoredInt(stored);
  // An empty optional compares unequal to both 0 and 1, so unreadable text leaves the box alone. A
  // stored 2 (the grayed state) also leaves it alone.
  if (state == 0) box->setCheckState(Qt::Unchecked);
  if (state == 1) box->setCheckState(Qt::Checked);
}

std::string Std(const QString& text) { return text.toStdString(); }

// The caption with an access key before the first letter key (the same case
// first, then either).
QString WithAccessKey(QString caption, char key) {
  // For example, caption "Exit" with key 'x' gives "E&xit". With key 'e', no lowercase e is found,
  // so the case-insensitive search finds 'E' and gives "&Exit".
  qsizetype at = caption.indexOf(QLatin1Char(key), 0, Qt::CaseSensitive);
  if (at < 0) at = caption.indexOf(QLatin1Char(key), 0, Qt::CaseInsensitive);
  if (at >= 0) caption.insert(at, QLatin1Char('&'));
  return caption;
}

// The same file, however its path is written.
bool SamePath(const QString& a, const QString& b) {
  // An empty path names no file, so it never matches anything, not even another empty path.
  if (a.isEmpty() || b.isEmpty()) return false;
  const QFileInfo left(a), right(b);
  // canonicalFilePath resolves links and ".." but only works for files that exist. Otherwise the
  // cleaned absolute paths are compared, so "a/../b.txt" and "b.txt" still match.
  if (left.exists() && right.exists()) return left.canonicalFilePath() == right.canonicalFilePath();
  return QDir::cleanPath(left.absoluteFilePath()) == QDir::cleanPath(right.absoluteFilePath());
}

// The help's list of the instrument files the program converts, from the
// table of formats: the kind list's text (or, in English, what the file is)
// and the pattern.
QString FormatsHtml(bool english) {
  QStringList items;
  for (const Format& format : Formats()) {
    // Formats that have no converter are left out of the help list.
    if (format.convert == nullptr) continue;
    QString text = Q(english ? format.about : format.listText);
    // Only the text before the first '[' is kept. When there is no '[', indexOf gives -1 and
    // left(-1) keeps the whole text, which simplified then tidies.
    if (!english) text = text.left(text.indexOf(QLatin1Char('['))).simplified();
    // The pattern's first character is dropped, so "*.xyz" is shown in bold as ".xyz".
    items << text + QStringLiteral(" (<b>") + Q(format.pattern).mid(1) + QStringLiteral("</b>)");
  }
  return items.join(QStringLiteral(", "));
}

// The recent files: a key of their own, the paths one a line.
constexpr const char* kRecentKey = "KAVU_Recent";
// At most eight recent paths are kept. Both the loading in Form_Load and remember trim to this
// count.
constexpr qsizetype kRecentCount = 8;
// Whether the map opens by itself after a run: "1" or "0".
constexpr const char* kOpenMapKey = "KAVU_OpenMap";

#ifdef _WIN32
// Used as the starting folder when no folder has been stored.
constexpr const char* kDefaultFolder = "c:\\";
#endif

}  // namespace

// These numbers are the stored form of a box: 0 unticked, 1 ticked, 2 grayed. GhiCaiDat writes
// them, and Ticked tests them.
int BoxState(const QCheckBox* box) {
  switch (box->checkState()) {
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
    case Qt::Unchecked:
      break;
  }
  return 0;
}

namespace {

// A box counts as ticked only in state 1 (2 is the grayed third state).
bool Ticked(const QCheckBox* box) { return BoxState(box) == 1; }

}  // namespace

// xem_ must be made before suasl_, which takes it. The Timthay lambda only reaches suasl_ and xem_
// when it is called, so it can be built before they exist.
MainWindow::MainWindow(QWidget* parent) : Window(parent), ask_(this) {
  setObjectName(QStringLiteral("kavu"));
  setWindowTitle(Q(kMainCaption));
  // endProgram calls this hook last, so finishing the main window quits the application.
  endHook_ = [] { QCoreApplication::quit(); };
  chooseControlFile_ = [this] {
    return ChooseFile(this, Q(kChooseKcFile), lsttm_->path(), {Q(kAllFiles)});
  };
  setAcceptDrops(true);
  buildControls();
  timthay_ = std::make_unique<Timthay>(ask_, [this](int ktra) -> QPlainTextEdit* {
    return ktra == 1 ? suasl_->txtsuasl() : xem_->txtxem();
  });
  xem_ = std::make_unique<Xem>(ask_, *timthay_);
  suasl_ = std::make_unique<Suasl>(ask_, *timthay_, *xem_);
  // Before the settings apply, the lists stand at the working folder.
  {
    // Blocked because lstdia_Change would move the folder list to the drive's root. The folder is
    // set to the working folder on the next step instead, and Form_Load then replaces both with
    // the stored values.
    const QSignalBlocker block(lstdia_);
    lstdia_->setCurrentIndex(std::max(0, lstdia_->indexOfPath(QDir::currentPath())));
  }
  lsttm_->setPath(QDir::currentPath());
  Form_Load();
  // The open-map choice has its own key and default "0", read outside Form_Load.
  ckBando_->setChecked(SettingsStore().read(kOpenMapKey, QStringLiteral("0")) ==
                       QLatin1String("1"));
}

// The header form has no parent, so it is deleted here. If it has already been destroyed, the
// guarded pointer gives null and the delete does nothing.
MainWindow::~MainWindow() { delete nhapsdo_.data(); }

void MainWindow::buildMapControls(QBoxLayout* buttons) {
  bando_ = MakeButton(this, "bando", Q(kMapButton));
  bando_->setEnabled(false);  // until a run has completed
  ckBando_ = MakeBox(this, "ckBando", kOpenMapAfterRun);
  // The button row is: stretch, tinh, suasolieu, trogiup, thoat, stretch. tinh is at 1, so the map
  // button goes to 2. After that the count is 7, so the box goes to 6, just before the closing
  // stretch.
  const int compute = buttons->indexOf(findChild<QPushButton*>(QStringLiteral("tinh")));
  buttons->insertWidget(compute + 1, bando_);
  buttons->insertWidget(buttons->count() - 1, ckBando_);
  connect(bando_, &QPushButton::clicked, this, &MainWindow::bando_Click);
}

MapWindow& MainWindow::mapWindow() {
  // The map window is made on first use and kept for later runs.
  if (!map_) map_ = std::make_unique<MapWindow>();
  return *map_;
}

void MainWindow::afterRun() {
  // Nothing happens while the program is ending or when the run was refused, failed or cancelled.
  // The map and report keep the previous run's data.
  if (ending_ || lastRun_.outcome != RunOutcome::Completed) return;
  // A double click on a line of the report opens the record it concerns.
  xem_->setRunReport(
      QDir::toNativeSeparators(Q(job_.stem + ".err")),
      lastRun_.err > 0 ? ErrorReportBookLines(lastRun_.survey) : std::vector<std::uint32_t>{});
  // Marks the map for new data. bando_Click loads the survey only when this is set, so reopening
  // the map without a new run keeps its state.
  mapStale_ = true;
  bando_->setEnabled(true);
  // An already visible map is refreshed at once even when the open-after-run box is not ticked.
  if (ckBando_->isChecked() || (map_ && map_->isVisible())) bando_Click();
}

void MainWindow::bando_Click() {
  // Guards direct calls from afterRun before any run has enabled the button.
  if (!bando_->isEnabled()) return;
  MapWindow& map = mapWindow();
  if (mapStale_) {
    // The sketch file's name is passed only when the sketch product was ticked for this run;
    // otherwise it is empty.
    map.setSurvey(lastRun_.survey, job_.chosen, options_.products.sketch ? job_.stem + ".sdo" : "");
    mapStale_ = false;
  }
  map.show();
  map.raise();
}

void MainWindow::buildControls() {
  auto* lbtieude = MakeLabel(this, "lbtieude", kTitleLabel);
  QFont titleFont = lbtieude->font();
  titleFont.setBold(true);
  // The title is bold and 1.3 times the normal point size.
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
  lbtieude->setFont(titleFont);
  lbtieude->setAlignment(Qt::AlignCenter);

  auto* lbdia = MakeLabel(this, "lbdia", kDrives);
  lstdia_ = new DriveList(this);
  lstdia_->setObjectName(QStringLiteral("lstdia"));
  auto* lbtm = MakeLabel(this, "lbtm", kDirectory);
  lsttm_ = new FolderList(this);
  lsttm_->setObjectName(QStringLiteral("lsttm"));
  txttm_ = MakeLabel(this, "txttm", "");
  auto* lbkieu = MakeLabel(this, "lbkieu", kFilesOfType);
  cbkieu_ = new QComboBox(this);
  cbkieu_->setObjectName(QStringLiteral("cbkieu"));
  // The kinds are listed in Formats() order, so a combo index is the same index that FormatAt and
  // PatternOfKind take.
  for (const Format& format : Formats()) cbkieu_->addItem(Q(format.listText));
  lstfile_ = new FileList(this);
  lstfile_->setObjectName(QStringLiteral("lstfile"));
  auto* lbfile = MakeLabel(this, "lbfile", kFile);
  txtfile_ = MakeEdit(this, "txtfile", QString());
  auto* recent = new QToolButton(this);
  recent->setObjectName(QStringLiteral("recent"));
  recent->setText(Q(kRecent));
  recent->setPopupMode(QToolButton::InstantPopup);
  recentMenu_ = new QMenu(recent);
  recent->setMenu(recentMenu_);
  // The menu is rebuilt each time it opens, so it always shows the current recent_ list.
  connect(recentMenu_, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);

  auto* luachon = new QGroupBox(Q(kOptions), this);
  luachon->setObjectName(QStringLiteral("luachon"));
  fasc_ = MakeBox(luachon, "fasc", kMakeAsc);
  ftd_ = MakeBox(luachon, "ftd", kMakeTxt);
  fdc_ = MakeBox(luachon, "fdc", kHeights);
  // fsdo and fdxf use ThreeStateBox and start grayed. Neither is saved or restored in the
  // settings, so each session starts them grayed.
  fsdo_ = new ThreeStateBox(Q(kMakeSketch), luachon);
  fsdo_->setObjectName(QStringLiteral("fsdo"));
  fdxf_ = new ThreeStateBox(Q(kMakeDxf), luachon);
  fdxf_->setObjectName(QStringLiteral("fdxf"));
  for (QCheckBox* box : {fsdo_, fdxf_}) {
    box->setTristate(true);
    box->setCheckState(Qt::PartiallyChecked);
  }
  fcp_ = MakeBox(luachon, "fcp", kMakePegs);
  fkc_ = MakeBox(luachon, "fkc", kMakeKc);
  auto* options = new QVBoxLayout(luachon);
  for (QCheckBox* box : {fasc_, ftd_, fdc_, fsdo_, fdxf_, fcp_, fkc_}) options->addWidget(box);

  auto* frame1 = new QFrame(this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  frame1->setFrameShape(QFrame::HLine);
  frame1->setFrameShadow(QFrame::Sunken);

  auto* label1 = MakeLabel(this, "Label1", kScale);
  TyleTXT_ = new QComboBox(this);
  TyleTXT_->setObjectName(QStringLiteral("TyleTXT"));
  TyleTXT_->setEditable(true);
  TyleTXT_->setInsertPolicy(QComboBox::NoInsert);
  for (std::string_view scale : kScales) TyleTXT_->addItem(Q(scale));
  // This value is replaced in Form_Load by the stored scale, or "1000" when none is stored.
  TyleTXT_->setCurrentText(QStringLiteral("5000"));
  auto* label2 = MakeLabel(this, "Label2", kTextHeight);
  Htxt_ = MakeEdit(this, "Htxt", QStringLiteral("2.0"));
  auto* label3 = MakeLabel(this, "Label3", kHeightDecimals);
  txtSoleDC_ = MakeEdit(this, "txtSoleDC", QStringLiteral("2"));
  ckKC_ = MakeBox(this, "ckKC", kUseCommonKc);
  txtFKC_ = MakeEdit(this, "txtFKC", QString());
  auto* kc = MakeButton(this, "KC", Q(kKcButton));

  auto* tinh = MakeButton(this, "tinh", Q(kCompute));
  tinh->setDefault(true);
  auto* suasolieu = MakeButton(this, "suasolieu", Q(kEditData));
  auto* trogiup = MakeButton(this, "trogiup", Q(kHelp));
  auto* thoat = MakeButton(this, "thoat", Q(kExit));
  // The exit button answers Esc. computeOffThread moves this role to the stop button during a run
  // and gives it back afterwards.
  setCancelButton(thoat);

  // Layout: the lists on the left, the options on the right, the buttons below.
  auto* grid = new QGridLayout(this);
  grid->addWidget(lbtieude, 0, 0, 1, 3);
  auto* left = new QGridLayout;
  left->addWidget(lbdia, 0, 0);
  left->addWidget(lstdia_, 1, 0);
  left->addWidget(lbtm, 2, 0);
  left->addWidget(lsttm_, 3, 0);
  left->addWidget(txttm_, 4, 0);
  left->addWidget(lbkieu, 0, 1);
  left->addWidget(cbkieu_, 1, 1);
  // The file list fills rows 2 to 4 of the second column, beside the folder list and the folder
  // text.
  left->addWidget(lstfile_, 2, 1, 3, 1);
  grid->addLayout(left, 1, 0, 1, 2);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(lbfile);
  fileRow->addWidget(txtfile_);
  fileRow->addWidget(recent);
  grid->addLayout(fileRow, 2, 0, 1, 3);

  auto* right = new QVBoxLayout;
  right->addWidget(luachon);
  gis_ = new GisOptions(this);
  right->addWidget(gis_);
  right->addWidget(frame1);
  auto* numbers = new QGridLayout;
  numbers->addWidget(label1, 0, 0);
  numbers->addWidget(TyleTXT_, 0, 1);
  numbers->addWidget(label2, 1, 0);
  numbers->addWidget(Htxt_, 1, 1);
  numbers->addWidget(label3, 2, 0);
  numbers->addWidget(txtSoleDC_, 2, 1);
  // The adjustment's precision and limits, in a window of their own.
  adjustment_ = std::make_unique<AdjustmentOptions>();
  auto* binhsai = MakeButton(this, "binhsai", Q(kAdjustmentButton));
  binhsai->setAutoDefault(false);
  numbers->addWidget(binhsai, 3, 1, Qt::AlignRight);
  right->addLayout(numbers);
  right->addStretch();
  grid->addLayout(right, 1, 2);

  auto* kcRow = new QHBoxLayout;
  kcRow->addWidget(ckKC_);
  kcRow->addWidget(txtFKC_, 1);
  kcRow->addWidget(kc);
  grid->addLayout(kcRow, 3, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {tinh, suasolieu, trogiup, thoat}) buttons->addWidget(button);
  buttons->addStretch();
  // This must follow the row's widgets, since it finds "tinh" by name and inserts relative to the
  // closing stretch.
  buildMapControls(buttons);
  grid->addLayout(buttons, 4, 0, 1, 3);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  // The run row is appended below the grid's last row, so it must come after every other grid row.
  buildRunControls();
  // The header form opens from its own button beside the field-sketch box.
  auto* headerButton = MakeButton(luachon, "nhapsdoButton", Q(kHeaderButton));
  headerButton->setAutoDefault(false);
  // fsdo_ is taken out and put back in a row with the header button at its old index, so the
  // option order stays the same.
  const int sketchRow = options->indexOf(fsdo_);
  options->removeWidget(fsdo_);
  auto* sketchLine = new QHBoxLayout;
  sketchLine->addWidget(fsdo_, 1);
  sketchLine->addWidget(headerButton);
  options->insertLayout(sketchRow, sketchLine);
  connect(headerButton, &QPushButton::clicked, this, &MainWindow::nhapsdo_Click);
  label1->setBuddy(TyleTXT_);
  label2->setBuddy(Htxt_);
  label3->setBuddy(txtSoleDC_);
  lbkieu->setBuddy(cbkieu_);
  lbfile->setBuddy(txtfile_);
  for (const auto& [name, key] : kMainAccessKeys) {
    // findChild searches all descendants, so the boxes inside the options group are found too.
    // Names with no button or label are skipped.
    QObject* control = findChild<QObject*>(Q(name));
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      button->setText(WithAccessKey(button->text(), key));
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      label->setText(WithAccessKey(label->text(), key));
    }
  }
  for (const auto& [name, tip] : kMainToolTips) {
    if (auto* control = findChild<QWidget*>(Q(name))) control->setToolTip(Q(tip));
  }
  // The buttons in the order they stand: the map button after the compute
  // button, the exit button last.
  QWidget::setTabOrder(tinh, bando_);
  QWidget::setTabOrder(bando_, suasolieu);
  QWidget::setTabOrder(suasolieu, trogiup);
  QWidget::setTabOrder(trogiup, thoat);
  QWidget::setTabOrder(thoat, ckBando_);
  resize(760, 520);

  // activated fires only on a user's choice. setKind sets the index in code and calls cbkieu_Click
  // itself.
  connect(cbkieu_, &QComboBox::activated, this, &MainWindow::cbkieu_Click);
  connect(lstdia_, &QComboBox::currentIndexChanged, this, &MainWindow::lstdia_Change);
  connect(lsttm_, &FolderList::pathChanged, this, &MainWindow::lsttm_Change);
  connect(lstfile_, &QListWidget::itemClicked, this, &MainWindow::lstfile_Click);
  // Moving the selection with the keys (or in code) chooses as a click does.
  connect(lstfile_, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> selected = lstfile_->selectedItems();
    if (!selected.isEmpty()) lstfile_Click(selected.first());
  });
  connect(lstfile_, &QListWidget::itemDoubleClicked, this, &MainWindow::lstfile_DblClick);
  connect(fsdo_, &QCheckBox::clicked, this, &MainWindow::fsdo_Click);
  connect(kc, &QPushButton::clicked, this, &MainWindow::KC_Click);
  // The adjustment form is a separate window, so its values stay when it is closed and are read by
  // runForm.
  connect(binhsai, &QPushButton::clicked, this, [this] { adjustment_->showForm(); });
  connect(tinh, &QPushButton::clicked, this, &MainWindow::tinh_Click);
  connect(suasolieu, &QPushButton::clicked, this, &MainWindow::suasolieu_Click);
  connect(trogiup, &QPushButton::clicked, this, &MainWindow::trogiup_Click);
  connect(thoat, &QPushButton::clicked, this, &MainWindow::thoat_Click);
}

void MainWindow::Form_Load() {
  // gis and adjustment restore their own keys from the same store first.
  const SettingsStore store;
  gis_->restore(store);
  adjustment_->restore(store);
  txtFKC_->setText(store.read("KAVU_txtFKC", QString()));
  RestoreBox(ckKC_, store.read("KAVU_ckKC", QStringLiteral("0")));
  if (const std::optional<int> kind = StoredInt(store.read("KAVU_cbkieu", QStringLiteral("0")))) {
    // The kind is set before the drive and folder, so the file list already has its pattern when
    // it lists a folder. An index out of range is ignored by setKind.
    setKind(*kind);
  }
  // From here a stored value that cannot be applied is passed over.
  if (const std::optional<int> drive = StoredInt(store.read("KAVU_LstDia", QStringLiteral("1")))) {
    // Choosing the drive moves the folder list to that drive's root. The stored folder on the next
    // lines then replaces it.
    setDrive(*drive);
  }
#ifdef _WIN32
  const QString defaultFolder = QString::fromLatin1(kDefaultFolder);
#else
  // There is no drive C: here; the user's home folder takes its place.
  const QString defaultFolder = QDir::toNativeSeparators(QDir::homePath());
#endif
  lsttm_->setPath(store.read("KAVU_LstTM", defaultFolder));
  TyleTXT_->setCurrentText(store.read("KAVU_TyleTXT", QStringLiteral("1000")));
  Htxt_->setText(store.read("KAVU_HTXT", QStringLiteral("2.0")));
  txtSoleDC_->setText(store.read("KAVU_SoleDC", QStringLiteral("2")));
  RestoreBox(fkc_, store.read("KAVU_Fkc", QStringLiteral("0")));
  RestoreBox(fasc_, store.read("KAVU_Fasc", QStringLiteral("0")));
  RestoreBox(ftd_, store.read("KAVU_Ftd", QStringLiteral("1")));
  RestoreBox(fcp_, store.read("KAVU_Fcp", QStringLiteral("0")));
  RestoreBox(fdc_, store.read("KAVU_Fdc", QStringLiteral("1")));
  // The folder text is refreshed from the path the list really took, which may differ from the
  // stored one.
  txttm_->setText(ShortFolderText(lsttm_->path()));
  // Beyond the window's thirteen keys: the recent files, the last chosen
  // first, which is chosen again.
  for (const QString& path : store.read(kRecentKey, QString()).split(QLatin1Char('\n'))) {
    // Empty lines are skipped, and only the first eight paths are kept.
    if (!path.isEmpty() && recent_.size() < kRecentCount) recent_.append(path);
  }
  // The last chosen file is chosen again only if it is still a file. It fills the box and job_ but
  // is not selected in the list.
  if (!recent_.isEmpty() && QFileInfo(recent_.first()).isFile()) {
    job_ = DeriveJobFiles(Std(recent_.first()));
    txtfile_->setText(recent_.first());
  }
}

void MainWindow::GhiCaiDat() {
  // Writes the same keys Form_Load reads. Boxes are written as 0, 1 or 2 from BoxState, and list
  // positions as plain indices.
  SettingsStore store;
  gis_->save(store);
  adjustment_->save(store);
  store.write("KAVU_txtFKC", txtFKC_->text());
  store.write("KAVU_ckKC", QString::number(BoxState(ckKC_)));
  store.write("KAVU_cbkieu", QString::number(cbkieu_->currentIndex()));
  store.write("KAVU_LstDia", QString::number(lstdia_->currentIndex()));
  store.write("KAVU_LstTM", lsttm_->path());
  store.write("KAVU_TyleTXT", TyleTXT_->currentText());
  store.write("KAVU_HTXT", Htxt_->text());
  store.write("KAVU_SoleDC", txtSoleDC_->text());
  store.write("KAVU_Fkc", QString::number(BoxState(fkc_)));
  store.write("KAVU_Fasc", QString::number(BoxState(fasc_)));
  store.write("KAVU_Ftd", QString::number(BoxState(ftd_)));
  store.write("KAVU_Fcp", QString::number(BoxState(fcp_)));
  store.write("KAVU_Fdc", QString::number(BoxState(fdc_)));
}

void MainWindow::setKind(int index) {
  // An out-of-range index leaves the kind and the pattern as they are.
  if (index < 0 || index >= cbkieu_->count()) return;
  {
    // Signals are blocked while the index changes. The pattern is then applied once by calling
    // cbkieu_Click directly.
    const QSignalBlocker block(cbkieu_);
    cbkieu_->setCurrentIndex(index);
  }
  cbkieu_Click(index);
}

void MainWindow::setDrive(int index) {
  if (index < 0 || index >= lstdia_->count()) return;
  {
    // Blocked so the currentIndexChanged connection does not run; lstdia_Change is then called
    // once, explicitly.
    const QSignalBlocker block(lstdia_);
    lstdia_->setCurrentIndex(index);
  }
  lstdia_Change();
}

void MainWindow::cbkieu_Click(int index) {
  // An index with no format is ignored, so the current pattern stays.
  if (FormatAt(index) == nullptr) return;
  lstfile_->setPattern(Q(PatternOfKind(index)));
}

// Choosing a drive shows its root folder, which lsttm_Change then lists.
void MainWindow::lstdia_Change() { lsttm_->setPath(lstdia_->root(lstdia_->currentIndex())); }

void MainWindow::lsttm_Change(const QString& path) {
  lstfile_->setPath(path);
  txttm_->setText(ShortFolderText(path));
  // The drive list shows the drive of the folder shown.
  const int drive = lstdia_->indexOfPath(path);
  // Blocked because lstdia_Change would jump the folder back to the drive's root, undoing the
  // change just made.
  if (drive >= 0 && drive != lstdia_->currentIndex()) {
    const QSignalBlocker block(lstdia_);
    lstdia_->setCurrentIndex(drive);
  }
}

void MainWindow::lstfile_Click(QListWidgetItem* item) {
  // The run's file stays chosen until its end, whatever the list shows.
  if (item == nullptr || running_) return;
  // The full path is built from the list's folder and the item text, with native separators,
  // before the job files are derived from it.
  const QString path = QDir::toNativeSeparators(QDir(lstfile_->path()).filePath(item->text()));
  job_ = DeriveJobFiles(Std(path));
  // The box shows the job's chosen file as DeriveJobFiles gave it, not the list's raw name.
  txtfile_->setText(Q(job_.chosen));
  remember(Q(job_.chosen));
}

bool MainWindow::chooseFile(const QString& path) {
  const QFileInfo info(path);
  // Not a file, or a run is under way: nothing is chosen and false tells the drop or menu caller.
  if (!info.isFile() || running_) return false;
  const int kind = DeriveJobFiles(Std(QDir::toNativeSeparators(info.absoluteFilePath()))).kind;
  // The kind changes only when the current pattern does not match the name, so a matching kind the
  // user picked is kept.
  if (!QDir::match(lstfile_->pattern(), info.fileName())) setKind(kind);
  if (lsttm_->setPath(info.absolutePath())) {
    const QList<QListWidgetItem*> items = lstfile_->findItems(info.fileName(), Qt::MatchExactly);
    if (!items.isEmpty()) {
      // Selecting the item fires itemSelectionChanged, whose handler calls lstfile_Click to set
      // job_, the box and the recent list.
      lstfile_->setCurrentItem(items.first());
      lstfile_->scrollToItem(items.first());
      return true;
    }
  }
  // Not listed (a hidden file): chosen all the same.
  job_ = DeriveJobFiles(Std(QDir::toNativeSeparators(info.absoluteFilePath())));
  txtfile_->setText(Q(job_.chosen));
  remember(Q(job_.chosen));
  return true;
}

// The path moves to the front without duplicates, capped at eight. For example, [a, b, c] with b
// becomes [b, a, c].
void MainWindow::remember(const QString& path) {
  recent_.removeAll(path);
  recent_.prepend(path);
  while (recent_.size() > kRecentCount) recent_.removeLast();
}

void MainWindow::fillRecentMenu() {
  recentMenu_->clear();
  for (const QString& path : recent_) {
    QAction* action = recentMenu_->addAction(path, this, [this, path] { chooseFile(path); });
    // Recent paths that are no longer files stay listed but cannot be chosen.
    action->setEnabled(QFileInfo(path).isFile());
  }
}

void MainWindow::takeTypedFile() {
  const std::string typed = Std(txtfile_->text());
  // An empty box, or text equal to the job already chosen, keeps job_ as it is. A file picked in
  // the list therefore keeps its derived job.
  if (typed.empty() || typed == job_.chosen) return;
  job_ = DeriveJobFiles(typed);
  // job_ follows the typed text even when it names no file, but only an existing file goes into
  // the recent list.
  if (QFileInfo(txtfile_->text()).isFile()) remember(txtfile_->text());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // While a run works the drag is not accepted, so no drop is offered.
  if (running_) return;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) {
      event->acceptProposedAction();
      return;
    }
  }
}

void MainWindow::dropEvent(QDropEvent* event) {
  for (const QUrl& url : event->mimeData()->urls()) {
    // The first local URL that chooseFile accepts is taken; the remaining ones are passed over.
    if (url.isLocalFile() && chooseFile(url.toLocalFile())) {
      event->acceptProposedAction();
      return;
    }
  }
}

void MainWindow::lstfile_DblClick(QListWidgetItem* item) {
  // The item is chosen first so the run uses it; tinh_Click refuses to start during a run.
  lstfile_Click(item);
  tinh_Click();
}

RunForm MainWindow::runForm() const {
  RunForm form;
  form.file = Std(txtfile_->text());
  // Only state 1 counts as ticked, so grayed sketch and drawing boxes ask for nothing. All texts
  // go through unchecked; ReadRunOptions checks them.
  form.products = {.fieldBook = Ticked(fasc_),
                   .coordinateText = Ticked(ftd_),
                   .sketch = Ticked(fsdo_),
                   .drawing = Ticked(fdxf_),
                   .pegs = Ticked(fcp_),
                   .controlListing = Ticked(fkc_)};
  form.heights = Ticked(fdc_);
  form.scale = Std(TyleTXT_->currentText());
  form.textHeight = Std(Htxt_->text());
  form.heightDecimals = Std(txtSoleDC_->text());
  form.commonControl = Ticked(ckKC_);
  form.controlFile = Std(txtFKC_->text());
  form.exports = gis_->request();
  form.adjustment = adjustment_->form();
  return form;
}

std::optional<RunOptions> MainWindow::readOptions() {
  const RunOptionsRead read = ReadRunOptions(runForm());
  // The reference system is checked only once the numbers have been accepted.
  if (read.options && !gis_->referenceSystem()) {
    tbao_ = ask_(Q(kBadCrs), MsgIcon::Critical, MsgButtons::Ok);
    gis_->focusSystem();
    return std::nullopt;
  }
  if (read.options) return read.options;
  tbao_ = ask_(Q(TypedRefusalMessage(read.numbers)), MsgIcon::Critical, MsgButtons::Ok);
  // A refused number that belongs to the adjustment form is shown there, with that form opened on
  // it.
  if (adjustment_->box(read.numbers.refused) != nullptr) {
    adjustment_->showForm(read.numbers.refused);
    return std::nullopt;
  }
  // Otherwise the refused box is on this window: the scale box unless the refusal names the text
  // height or the decimals.
  QWidget* box = TyleTXT_;
  if (read.numbers.refused == TypedBox::TextHeight) box = Htxt_;
  if (read.numbers.refused == TypedBox::HeightDecimals) box = txtSoleDC_;
  box->setFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
  // The scale box is an editable combo rather than a QLineEdit, so its inner line edit is selected
  // separately.
  if (box == TyleTXT_ && TyleTXT_->lineEdit() != nullptr) TyleTXT_->lineEdit()->selectAll();
  return std::nullopt;
}

bool MainWindow::unsavedEditsSettled() {
  // The files the run reads: the chosen one and the common control file.
  QStringList read{Q(job_.chosen)};
  // The common control file counts only when its box is fully ticked, which is the same test
  // runForm uses.
  if (ckKC_->checkState() == Qt::Checked) read.append(txtFKC_->text().trimmed());
  struct Shown {
    TextWindow* window;
    std::function<void()> save;
  };
  for (const Shown& shown : {Shown{suasl_.get(), [this] { suasl_->ghi_Click(); }},
                             Shown{xem_.get(), [this] { xem_->ghixem_Click(); }}}) {
    // Only windows with unsaved edits to a file the run reads are asked about. Edits to other
    // files are left until the end.
    if (!shown.window->hasUnsavedEdits()) continue;
    bool readByRun = false;
    for (const QString& path : read) readByRun = readByRun || SamePath(shown.window->file(), path);
    if (!readByRun) continue;
    tbao_ =
        ask_(Q(kSaveChanges) + QDir::toNativeSeparators(shown.window->file()) + QStringLiteral("?"),
             MsgIcon::Question, MsgButtons::YesNoCancel);
    // Cancel stops the run. No lets the run read the file as it is on disk.
    if (tbao_ == MsgAnswer::Cancel) return false;
    if (tbao_ == MsgAnswer::Yes) {
      shown.save();
      // Not saved: nothing is computed (the save said why).
      if (shown.window->hasUnsavedEdits()) return false;
    }
  }
  return true;
}

void MainWindow::tinh_Click() {
  // Refused during a run or while the program is ending.
  if (running_ || ending_) return;
  takeTypedFile();
  std::optional<RunOptions> options = readOptions();
  // Option errors are reported before any question about unsaved edits, and the run starts only
  // when both steps pass.
  if (!options || !unsavedEditsSettled()) return;
  options_ = std::move(*options);
  // The header texts go to the field sketch only; reading them loads the
  // form (from the store) when it is not loaded.
  if (options_.products.sketch) {
    const std::array<QString, 7> texts = headerForm().texts();
    // The seven header texts fill header[0] to header[6], each converted with Utf8ToTcvn3.
    for (std::size_t i = 0; i < texts.size(); ++i) options_.header[i] = Utf8ToTcvn3(Std(texts[i]));
  }
  viewReportAfterRun_ = false;
  // Kept before the run because the run may switch job_ to another field book.
  const QString chosen = txtfile_->text();
  lastRun_ = computeOffThread();
  // A notice from the run is shown before the summary and before the lists move to the job.
  if (lastRun_.notice) MessageBox(lastRun_.notice->text, lastRun_.notice->icon, MsgButtons::Ok);
  showJob(lastRun_.view);
  MsgAnswer answer = MsgAnswer::Ok;
  if (lastRun_.outcome == RunOutcome::Completed) answer = showSummary(lastRun_);
  if (lastRun_.outcome != RunOutcome::Completed) {
    // The window is itself again; a file that could not be computed leaves
    // the recent list.
    setWindowTitle(Q(msg::kProgramTitle));
    if (lastRun_.outcome != RunOutcome::Cancelled) {
      // Both the typed text and the job's chosen name leave the list, since they may differ. A
      // cancelled run keeps its file.
      recent_.removeAll(chosen);
      recent_.removeAll(Q(job_.chosen));
    }
  }
  if (lastRun_.outcome == RunOutcome::Completed && answer == MsgAnswer::No) {
    // No to "continue?" ends the program; the session's choices are kept.
    if (editsSettled()) {
      writeSettingsOnce();
      endProgram();
      return;
    }
  }
  afterRun();
  // The flag is set only by the summary's view-report choice. It is reset here so it never carries
  // over to the next run.
  if (std::exchange(viewReportAfterRun_, false)) {
    const QString report = Q(job_.stem + ".err");
    if (const std::optional<QString> text = ReadScreenText(report)) xem_->showFile(report, *text);
  }
}

Nhapsdo& MainWindow::headerForm() {
  // The form is made on first use. The guarded pointer turns null if the form is destroyed, and a
  // new one is made then.
  if (nhapsdo_.isNull()) nhapsdo_ = new Nhapsdo();
  return *nhapsdo_;
}

void MainWindow::fsdo_Click() {
  // Only a click that leaves the box ticked opens the form. The first click on the grayed box
  // ticks it through ThreeStateBox, so that click opens it.
  if (BoxState(fsdo_) != 1) return;
  nhapsdo_Click();
}

void MainWindow::nhapsdo_Click() { headerForm().showForm(); }

void MainWindow::KC_Click() {
  const QString chosen = chooseControlFile_ ? chooseControlFile_() : QString();
  // An empty result from the chooser is taken as a cancel.
  if (chosen.isEmpty()) return;  // cancelled: the box and the tick stay
  txtFKC_->setText(QDir::toNativeSeparators(chosen));
  // The tick follows only a path that is not blank, so the run never gets a ticked box with an
  // empty file.
  if (!txtFKC_->text().trimmed().isEmpty()) ckKC_->setCheckState(Qt::Checked);
}

void MainWindow::suasolieu_Click() {
  // A path typed into the file box counts as a click in the list does.
  takeTypedFile();
  const QString filesl = Q(job_.chosen);
  // An empty box fails even when job_ still names an existing file from earlier.
  if (txtfile_->text().isEmpty() || !QFileInfo(filesl).isFile()) {
    tbao_ = ask_(Q(kFileNotFoundShort) + filesl, MsgIcon::Critical, MsgButtons::Ok);
    return;
  }
  const std::optional<QString> text = ReadScreenText(filesl);
  if (!text) {
    tbao_ = ask_(Q(msg::kCannotOpen) + filesl, MsgIcon::Critical, MsgButtons::Ok);
    return;
  }
  // The editor gets the job's stem and folder along with the text read for the screen.
  suasl_->openFile(filesl, Q(job_.stem), Q(job_.folder), *text);
}

void MainWindow::trogiup_Click() {
  const QString path = ProgramDataFile(QStringLiteral("kavu.hlp"));
  QFile file(path);
  // A help file that is missing and one that cannot be opened get the same message.
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
    tbao_ = ask_(Q(kFileNotFoundShort) + path, MsgIcon::Critical, MsgButtons::Ok);
    return;
  }
  // The help window is built once and reused; the help file is read again on every click.
  if (!help_) {
    help_ = std::make_unique<Window>();
    help_->setObjectName(QStringLiteral("help"));
    help_->setWindowTitle(Q(kViewerCaption));
    auto* browser = new QTextBrowser(help_.get());
    browser->setObjectName(QStringLiteral("helptext"));
    auto* layout = new QVBoxLayout(help_.get());
    layout->addWidget(browser);
    help_->resize(640, 560);
  }
  auto* browser = help_->findChild<QTextBrowser*>(QStringLiteral("helptext"));
  QString html = QString::fromUtf8(file.readAll());
  // The placeholders are replaced with the formats list each time: English descriptions for one,
  // kind-list texts for the other.
  html.replace(QStringLiteral("<!--formats-en-->"), FormatsHtml(true));
  html.replace(QStringLiteral("<!--formats-->"), FormatsHtml(false));
  browser->setHtml(html);
  help_->show();
  help_->raise();
}

void MainWindow::thoat_Click() {
  // Exit is ignored during a run; the stop button has Esc then.
  if (running_) return;
  QApplication::beep();
  tbao_ = ask_(Q(kExitQuestion), MsgIcon::Question, MsgButtons::YesNo);
  // After a No, or when an editor keeps its edits, the program stays open.
  if (tbao_ != MsgAnswer::Yes || !editsSettled()) return;
  writeSettingsOnce();
  endProgram();
}

void MainWindow::writeSettingsOnce() {
  // close() inside endProgram fires closeEvent, which calls this again. The flag keeps the
  // settings from being written twice.
  if (settingsWritten_) return;
  settingsWritten_ = true;
  GhiCaiDat();
  // The recent paths are joined by newlines, matching the split in Form_Load.
  SettingsStore().write(kRecentKey, recent_.join(QLatin1Char('\n')));
  SettingsStore().write(kOpenMapKey,
                        ckBando_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// The view window is asked only when the edit window allows closing.
bool MainWindow::editsSettled() { return suasl_->maySave() && xem_->maySave(); }

void MainWindow::endProgram() {
  if (ending_) return;
  // Set before close() so closeEvent skips the edit check and does not call endProgram again.
  ending_ = true;
  // The other windows close with their own closing steps (the header form
  // keeps its texts).
  if (!nhapsdo_.isNull()) nhapsdo_->close();
  adjustment_->close();
  // Cast to QWidget so one list can hold the different window types. The help and map windows may
  // never have been made and are skipped when null.
  for (QWidget* window : {static_cast<QWidget*>(timthay_.get()), static_cast<QWidget*>(xem_.get()),
                          static_cast<QWidget*>(suasl_.get()), static_cast<QWidget*>(help_.get()),
                          static_cast<QWidget*>(map_.get())}) {
    if (window != nullptr) window->close();
  }
  close();
  if (endHook_) endHook_();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The run does not give way to the window until its summary; a request to
  // close that arrives while it redraws the title is refused.
  if (running_ || (!ending_ && !editsSettled())) {
    event->ignore();
    return;
  }
  writeSettingsOnce();
  event->accept();
  // A close from the window frame, not from endProgram, still closes the other windows and ends
  // the program.
  if (!ending_) endProgram();
}

MsgAnswer MainWindow::MessageBox(std::string_view text, MsgIcon icon, MsgButtons buttons) {
  // The answer is also kept in tbao_, like the other questions.
  tbao_ = ask_(Question{Q(text), icon, buttons, false, {}, {}});
  return tbao_;
}

MsgAnswer MainWindow::showSummary(const RunResult& result) {
  // Yes or No to continue: in tinh_Click, No ends the program.
  Question question{Q(SummaryText(result)), SummaryIcon(result), MsgButtons::YesNo, false, {}, {}};
  question.folder = Q(job_.folder);
  // The view-report choice is offered only when a report file exists. Its callback only sets a
  // flag, and tinh_Click opens the report after afterRun.
  if (QFileInfo(Q(job_.stem + ".err")).isFile()) {
    question.viewReport = [this] { viewReportAfterRun_ = true; };
  }
  tbao_ = ask_(question);
  QApplication::beep();
  return tbao_;
}

void MainWindow::showJob(const JobView& view) {
  // With no kind given, the folder is listed with kind 0's pattern.
  if (view.folder) ShowFolder(*view.folder, PatternOfKind(view.kind.value_or(0)));
  if (view.kind) SelectKind(*view.kind);
  if (view.fileBox) SetFileBox(*view.fileBox);
  if (view.focusFileBox) FocusFileBox();
}

void MainWindow::SetTitle(std::string_view title) { setWindowTitle(Q(title)); }

void MainWindow::SetFileBox(std::string_view text) { txtfile_->setText(Q(text)); }

void MainWindow::FocusFileBox() {
  // The box is locked while the run works: it takes the focus at the end.
  if (running_) {
    focusFileBoxAfterRun_ = true;
    return;
  }
  txtfile_->setFocus();
}

void MainWindow::SelectKind(int index) { setKind(index); }

void MainWindow::ShowFolder(std::string_view folder, std::string_view pattern) {
  const QString path = Q(folder);
  const int drive = lstdia_->indexOfPath(path);
  // Blocked so lstdia_Change does not move the folder to the drive's root before the job's folder
  // is set.
  if (drive >= 0) {
    const QSignalBlocker block(lstdia_);
    lstdia_->setCurrentIndex(drive);
  }
  QString clean = path;
  // Trailing separators are trimmed but roots are kept: "D:\data\" becomes "D:\data", while "C:\"
  // (three characters, ':' second) and "/" stay as they are.
  while (clean.size() > 1 && clean.endsWith(QDir::separator()) &&
         !(clean.size() == 3 && clean[1] == QLatin1Char(':'))) {
    clean.chop(1);
  }
  lsttm_->setPath(clean);
  // Set after the folder, so the listing includes the files the run just made.
  lstfile_->setPattern(Q(pattern));  // lists the new products too
  txttm_->setText(ShortFolderText(lsttm_->path()));
}

void MainWindow::buildRunControls() {
  runner_ = new RunThread(*this, this);
  tiendo_ = new QProgressBar(this);
  tiendo_->setObjectName(QStringLiteral("tiendo"));
  dung_ = MakeButton(this, "dung", Q(kStopRun));
  auto* row = new QHBoxLayout;
  row->addWidget(tiendo_, 1);
  row->addWidget(dung_);
  // layout() is the grid made in buildControls. The row goes below its last row and spans every
  // column.
  auto* grid = static_cast<QGridLayout*>(layout());
  grid->addLayout(row, grid->rowCount(), 0, 1, grid->columnCount());
  tiendo_->hide();
  dung_->hide();
  connect(dung_, &QPushButton::clicked, this, &MainWindow::dung_Click);
  connect(runner_, &RunThread::progressed, tiendo_, [this](long long done, long long total) {
    // The bar counts in thousandths: a working copy may exceed its int range.
    tiendo_->setRange(0, 1000);
    // The division uses long long before narrowing. For example, done 3 of total 8 gives 375; a
    // total of 0 gives 0.
    tiendo_->setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
  });
}

RunResult MainWindow::computeOffThread() {
  running_ = true;
  // A guarded pointer, so focus is not given back to a widget destroyed during the run.
  const QPointer<QWidget> focused = focusWidget();
  // Only the stop button takes input (Esc presses it); the choices the run
  // has read stay as they are until its end.
  std::vector<QPointer<QWidget>> locked;
  // Only direct children that are enabled and are not labels, the stop button or the bar are
  // locked and recorded. Controls already disabled, such as the map button before the first run,
  // stay disabled afterwards.
  for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control == dung_ || control == tiendo_ || qobject_cast<QLabel*>(control) != nullptr ||
        !control->isEnabled()) {
      continue;
    }
    control->setEnabled(false);
    locked.emplace_back(control);
  }
  auto* thoat = findChild<QPushButton*>(QStringLiteral("thoat"));
  setCancelButton(dung_);
  // A range of 0 to 0 shows a busy bar; the progressed handler sets the real range.
  tiendo_->setRange(0, 0);  // busy until the station loop reports
  tiendo_->show();
  dung_->setEnabled(true);
  dung_->show();
  dung_->setFocus();
  QApplication::setOverrideCursor(Qt::BusyCursor);

  // The file box is already locked, so the job read here cannot change until the run ends.
  RunResult result = runner_->run(options_);
  // The run names the job as it computed it: the field book it switched to.
  if (options_.file.empty()) {
    // With no file named, no job is kept. A result without a chosen file leaves job_ as it was.
    job_ = {};
  } else if (!result.files.chosen.empty()) {
    job_ = result.files;
  }

  QApplication::restoreOverrideCursor();
  tiendo_->hide();
  dung_->hide();
  setCancelButton(thoat);
  // Only the recorded controls are re-enabled, and any that were destroyed are skipped.
  for (const QPointer<QWidget>& control : locked) {
    if (control) control->setEnabled(true);
  }
  // Cleared before FocusFileBox, which would otherwise defer the focus again.
  running_ = false;
  if (std::exchange(focusFileBoxAfterRun_, false)) {
    FocusFileBox();
  } else if (focused) {
    focused->setFocus();
  }
  return result;
}

void MainWindow::dung_Click() {
  if (!running_) return;
  // The run stops at its own pace; computeOffThread restores the window when it returns.
  runner_->cancel();
  dung_->setEnabled(false);  // once is enough
}

}  // namespace kavu::ui
