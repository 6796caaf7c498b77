/*
 * Turns a typed run form into typed run options, stopping at the first box that cannot be read.
 * ReadRunOptions reads the run's numbers first and the adjustment boxes second, then copies the
 * rest of the form. A refusal from either is reported through read.numbers with its box and text,
 * and options stays empty.
 */
#include "run/options.h"

#include <string_view>

namespace kavu {

AdjustmentRead ReadAdjustmentForm(const AdjustmentForm& form) {
  AdjustmentRead read;
  bool refused = false;
  // Each box's number into its place, the first refusal kept.
  const auto take = [&](TypedBox box, std::string_view text, double& into, bool zeroAllowed) {
    // After a refusal no later box is read, so the first refused box and its text are the ones
    // kept.
    if (refused) return;
    std::optional<double> value =
        box == TypedBox::RelativeLimit ? ReadTypedScale(text) : ReadTypedNumber(text);
    // A value above 0 is taken, and 0 only where allowed: "0" passes for the ppm but is refused
    // for the direction seconds. A negative or unreadable text is refused.
    if (value && (*value > 0 || (zeroAllowed && *value == 0))) {
      into = *value;
      return;
    }
    refused = true;
    read.refused = box;
    read.text = std::string(text);
  };
  adjust::Options options;
  adjust::Precision& p = options.precision;
  adjust::Limits& l = options.limits;
  take(TypedBox::DirectionSeconds, form.directionSeconds, p.directionSeconds, false);
  take(TypedBox::ZenithSeconds, form.zenithSeconds, p.zenithSeconds, false);
  take(TypedBox::DistanceMm, form.distanceMm, p.distanceMm, false);
  take(TypedBox::DistancePpm, form.distancePpm, p.distancePpm, true);
  take(TypedBox::ResidualLimit, form.residualLimit, l.standardisedResidual, false);
  take(TypedBox::AngularLimit, form.angularLimit, l.angularSecondsPerRootAngle, false);
  take(TypedBox::RelativeLimit, form.relativeLimit, l.relativeMisclosure, false);
  // With a refusal, read.options stays empty.
  if (refused) return read;
  options.goOnBeyondLimits = form.goOnBeyondLimits;
  read.options = options;
  return read;
}

RunOptionsRead ReadRunOptions(const RunForm& form) {
  RunOptionsRead read;
  read.numbers = ReadRunNumbers(form.scale, form.textHeight, form.heightDecimals);
  if (!read.numbers.numbers) return read;
  const AdjustmentRead adjustment = ReadAdjustmentForm(form.adjustment);
  if (!adjustment.options) {
    // Clearing the numbers makes the adjustment box's refusal the form's failure.
    read.numbers.numbers.reset();
    read.numbers.refused = adjustment.refused;
    read.numbers.text = adjustment.text;
    return read;
  }
  RunOptions options;
  options.file = form.file;
  options.kind = form.kind;
  options.products = form.products;
  options.heights = form.heights;
  options.numbers = *read.numbers.numbers;
  // The control file is taken only when the common file is chosen, even when its text is empty.
  if (form.commonControl) options.controlFile = form.controlFile;
  options.header = form.header;
  options.seed = form.seed;
  options.exports = form.exports;
  options.adjustment = *adjustment.options;
  // The adjustment's heights follow the run's choice.
  options.adjustment.heights = form.heights;
  read.options = std::move(options);
  return read;
}

}  // namespace kavu
