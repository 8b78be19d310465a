// A chart's view saved and put back: around a printout, and around a change of look or size.
#include "chart/Chart2D.h"

TChart2D::TView TChart2D::SaveView() const
{
    const TZoom& z = *MyZoom;
    return {z.OffsetX, z.Width, z.OffsetY, z.Height, z.OffsetY2, z.Height2, CursorPlaces(), Width, Height};
}

void TChart2D::PutView(const TView& view, bool byValue)
{
    TZoom& z = *MyZoom;
    z.OffsetX = view.OffsetX;
    z.Width = view.Width;
    z.OffsetY = view.OffsetY;
    z.Height = view.Height;
    z.OffsetY2 = view.OffsetY2;
    z.Height2 = view.Height2;
    Paint2D();  // the scale of that window at the chart's size
    PutCursorPlaces(view.Places, byValue || view.ChartWidth != Width || view.ChartHeight != Height);
    Paint();
    if (OnCursorMove)
        OnCursorMove(*this);  // the read-outs follow
}

std::vector<TUCursor::TPlace> TChart2D::CursorPlaces() const
{
    std::vector<TUCursor::TPlace> places;
    places.reserve(aCursor.size());
    for (const auto& cursor : aCursor)
        places.push_back(cursor->Place());
    return places;
}

void TChart2D::PutCursorPlaces(const std::vector<TUCursor::TPlace>& places, bool byValue)
{
    for (std::size_t k = 0; k < aCursor.size() && k < places.size(); ++k) {
        TUCursor& cursor = *aCursor[k];
        if (byValue) {
            cursor.SetValue(places[k].Value);
            cursor.SetSubValue(places[k].SubValue);
        } else {
            cursor.SetPlace(places[k]);
        }
    }
}
