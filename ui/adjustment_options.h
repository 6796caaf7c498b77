// The adjustment's settings in a small window of their own, opened from the
// main window: the instrument's stated precision, the limits the free
// stations and traverses are tested against, and whether a part beyond them
// still gives its stations to the run. Its boxes hold the texts as typed; the
// run reads them with the form.
#pragma once

#include <array>

#include "core/typed_numbers.h"
#include "run/options.h"
#include "ui/dialog.h"

class QCheckBox;
class QLineEdit;

namespace kavu::ui {

class SettingsStore;

class AdjustmentOptions : public Window {
  Q_OBJECT
 public:
  explicit AdjustmentOptions(QWidget* parent = nullptr);

  // The boxes as the run's form takes them.
  AdjustmentForm form() const;
  void setForm(const AdjustmentForm& form);

  // Shown in front with the texts it holds; Hủy (or closing it) puts back
  // the texts it had when it was shown. A box of the adjustment takes the
  // focus, its text selected.
  void showForm(TypedBox box = TypedBox::DirectionSeconds);
  // The box of a typed number of the adjustment, none for another box.
  QLineEdit* box(TypedBox box) const;

  void restore(const SettingsStore& store);
  void save(SettingsStore& store) const;

  void ok_Click();
  void cancel_Click();
  void defaults_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::array<QLineEdit*, 7> boxes_{};  // in the order of TypedBox
  QCheckBox* beyond_ = nullptr;
  AdjustmentForm shown_;  // what the boxes held when it was shown
  bool keep_ = false;     // closed by Đồng ý: the texts stay
};

}  // namespace kavu::ui
