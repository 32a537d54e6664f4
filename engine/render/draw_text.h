#pragma once
// Text rasters: the face picked per string, fonts found through fontconfig (packed at /fonts in the
// browser), and the rendered strings in a cache bounded by count and bytes. Internal to
// engine/render; Draw::Text and Draw::MeasureText are its entry points.

namespace eng::draw_detail {

// Frees every text raster and closes every font.
void ReleaseTextResources();

}  // namespace eng::draw_detail
