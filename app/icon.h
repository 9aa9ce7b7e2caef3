// The application icon, from kanobu.xpm: the picture itself, and the same picture scaled up by
// whole multiples so that it stays crisp.
#pragma once

#include <QImage>

namespace app {

inline constexpr int kIconSize = 32;

// The 32 x 32 picture.
QImage IconImage();
// The picture enlarged to `size` pixels a side, each of its pixels a square block.
QImage IconImage(int size);

}  // namespace app
