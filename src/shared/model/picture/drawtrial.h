#pragma once

#include <QByteArray>
#include <QString>

// The child's side of the drawing budget: the design drawn as the program draws
// it (the preview's raster and a page of a PDF at printer resolution). Returns the
// child's exit code, a drawbudget::Exit.
namespace drawtrial {

int run(const QString& kind, const QByteArray& bytes);

}  // namespace drawtrial
