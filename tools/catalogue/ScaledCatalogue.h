// A larger catalogue made from a built one: the same folders and files,
// with every model file (".mod", any case) holding its records a given
// number of times over, for measurements at a real catalogue's size.
#pragma once

#include <string>

namespace zrv::catalogue {

// Writes the data folder `source` (as the build lays it out: shared tables,
// one folder per product type) into `output`: every file copied byte for
// byte, except model files, which hold their own bytes `times` times in a
// row (the same records, in the same order, once per copy). A model file
// is a sequence of whole records, so the copy stays in its layout. The
// output folder is made when missing; files already in it are replaced.
// REQUIRES: times >= 1; `output` lies outside `source`.
// Raises std::runtime_error naming the folder when `source` is no folder
// or a file cannot be read or written.
void WriteScaledCatalogue(const std::string& source, const std::string& output, int times);

}  // namespace zrv::catalogue
