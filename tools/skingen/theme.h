// The colours and type of the Vantor skin. Every picture the generator draws
// takes its colours from here, so the whole program reads as one dark theme
// with a single blue accent.
#pragma once

#include <QColor>
#include <QFont>

namespace vantor::skingen {

namespace theme {

// Surfaces, from the deepest (title bars) to the lightest (raised controls).
inline const QColor kBase0{14, 14, 16};
inline const QColor kBase1{20, 20, 23};
inline const QColor kBase2{27, 27, 31};
inline const QColor kBase3{34, 34, 39};
inline const QColor kRaised{46, 46, 52};
inline const QColor kRaisedTop{60, 60, 67};

// Lines and edges.
inline const QColor kSeam{10, 10, 12};
inline const QColor kEdge{52, 52, 58};
inline const QColor kEdgeLight{78, 78, 86};
inline const QColor kEdgeBright{104, 104, 114};

// The accent and its shades.
inline const QColor kAccent{53, 160, 222};
inline const QColor kAccentLight{112, 196, 244};
inline const QColor kAccentDark{30, 104, 152};
inline const QColor kAccentDeep{18, 62, 92};

// Glyphs and text painted into the artwork (captions are drawn by the
// controls themselves in RGB(180, 180, 180), white and yellow).
inline const QColor kGlyph{150, 150, 158};
inline const QColor kGlyphHot{236, 236, 240};
inline const QColor kCaption{180, 180, 180};

// Signal colours.
inline const QColor kDanger{214, 64, 64};
inline const QColor kWarning{236, 160, 40};
inline const QColor kGood{72, 196, 96};

// The palette picture's background inside its two colour areas; the colour
// dialog treats a click on exactly this colour as a click on nothing.
inline const QColor kPaletteBackground{15, 15, 15};

}  // namespace theme

// The face used for every text drawn into the artwork, sized in layout units
// (the painter is already scaled when a picture is rendered at scale 2).
QFont SkinFont(qreal pixelSize, int weight = QFont::Normal);

}  // namespace vantor::skingen
