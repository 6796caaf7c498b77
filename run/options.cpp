#include "run/options.h"

namespace kavu {

RunOptionsRead ReadRunOptions(const RunForm& form) {
  RunOptionsRead read;
  read.numbers = ReadRunNumbers(form.scale, form.textHeight, form.heightDecimals);
  if (!read.numbers.numbers) return read;
  RunOptions options;
  options.file = form.file;
  options.kind = form.kind;
  options.products = form.products;
  options.heights = form.heights;
  options.numbers = *read.numbers.numbers;
  if (form.commonControl) options.controlFile = form.controlFile;
  options.header = form.header;
  options.seed = form.seed;
  options.exports = form.exports;
  read.options = std::move(options);
  return read;
}

}  // namespace kavu
