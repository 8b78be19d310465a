/*
 * Prints the chart on a raster printer stub at 600 dpi in landscape and checks both the rendered
 * page and the chart's screen state afterwards. Setup fixes the window to X 0..10, Y -2..2 with
 * vertical cursors at 4 and 8 and horizontal ones at 1 and -1, and passes the printer to
 * SetPrinter; teardown passes null. Print runs between BeginDoc and EndDoc.
 */
#include "ChartFixture.h"

#include "platform/NumberFormat.h"
#include "platform/Printer.h"

#include <string>
#include <vector>

namespace {

class ChartPrint : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        chart.SetCursorNumber(4);
        Window(0, 10, -2, 4);
        chart.Paint2D();
        auto& c = chart.aCursor;
        c[0]->SetOrientation(VERTICAL);
        c[1]->SetOrientation(VERTICAL);
        c[2]->SetOrientation(HORIZONTAL);
        c[3]->SetOrientation(HORIZONTAL);
        c[0]->SetValue(4.0);
        c[1]->SetValue(8.0);
        c[2]->SetValue(1.0);
        c[3]->SetValue(-1.0);
        printer.Orientation = poLandscape;
        SetPrinter(&printer);
    }
    void TearDown() override { SetPrinter(nullptr); }

    // Rows of the page where something dark starts in column x0..x0+400.
    std::vector<int> TextRows(int x0)
    {
        std::vector<int> rows;
        const TBitmap& page = *printer.LastPage;
        bool inText = false;
        // Records the first row of each dark run: a pixel is dark when its low byte is below 128,
        // and one dark pixel among the 400 columns marks the row.
        for (int y = 4120; y < page.Height(); ++y) {  // below the X rule and its labels
            bool ink = false;
            for (int x = x0; x < x0 + 400 && !ink; ++x)
                ink = (page.Pixel(x, y) & 0xFF) < 128;
            if (ink && !inText)
                rows.push_back(y);
            inText = ink;
        }
        return rows;
    }

    TRasterPrinter printer{600};
};

} // namespace

TEST_F(ChartPrint, PageGeometryAndReadingLines)
{
    for (int k = 0; k < 4; ++k)
        chart.aCursor[static_cast<std::size_t>(k)]->SetActive(k != 1);  // cursor 1 off: its line stays empty
    printer.BeginDoc();
    chart.Print();
    printer.EndDoc();
    EXPECT_DOUBLE_EQ(chart.GetCoefX(), 6.25);
    EXPECT_DOUBLE_EQ(chart.GetCoefY(), 6.25);
    ASSERT_TRUE(printer.LastPage);
    EXPECT_EQ(printer.LastPage->Width(), 7016);  // A4 landscape at 600 dpi
    // Reading lines start at 17.5 cm, 0.5 cm apart, by cursor index; the second one is empty.
    const std::vector<int> rows = TextRows(472);
    ASSERT_EQ(rows.size(), 3u) << testing::PrintToString(rows);
    // 17.5 cm at 600 dpi is about 4134 rows and 0.5 cm about 118, so cursor 1's empty line leaves
    // a 236-row gap between the first two.
    EXPECT_NEAR(rows[0], 4134, 40);
    EXPECT_NEAR(rows[1], 4370, 40);
    EXPECT_NEAR(rows[2], 4488, 40);
}

TEST_F(ChartPrint, ScreenStaysAsItWasEvenForCursorsSwitchedOff)
{
    chart.aCursor[0]->SetActive(true);
    chart.aCursor[2]->SetActive(true);
    std::vector<int> before;
    for (const auto& c : chart.aCursor)
        before.push_back(c->Position());
    const TAppearance saved = chart.Appearance();
    const double ratioX = chart.Signal().RatioX;
    // Printed twice so that the restore is checked after each job, not only after the first.
    for (int k = 0; k < 2; ++k) {
        printer.BeginDoc();
        chart.Print();
        printer.EndDoc();
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(chart.aCursor[i]->Position(), before[i]) << i;
        EXPECT_EQ(chart.aCursor[0]->Value(), 4.0);  // as it was set, not read back from a page pixel
        EXPECT_EQ(chart.aCursor[2]->Value(), 1.0);
        EXPECT_EQ(chart.Appearance().WorkOrigin, saved.WorkOrigin);
        EXPECT_EQ(chart.Appearance().WorkWidth, saved.WorkWidth);
        EXPECT_EQ(chart.Signal().RatioX, ratioX);
        EXPECT_EQ(chart.Signal().PointArea, 4);
        EXPECT_EQ(chart.Rules().Principal.Height, 6);
    }
    EXPECT_EQ(printer.Jobs, 2);
    // Once printing ends the chart draws to its own bitmap again.
    EXPECT_EQ(chart.MyCanvas, &chart.MyBitmap.Canvas());
}

TEST_F(ChartPrint, NothingHappensOutsideAJob)
{
    chart.Print();
    // Without BeginDoc, Print neither scales nor renders: the X coefficient stays 0 and no page
    // exists.
    EXPECT_EQ(chart.GetCoefX(), 0);
    EXPECT_FALSE(printer.LastPage);
}

TEST_F(ChartPrint, ReadingLinesCanCarryTheOwnersTexts)
{
    std::vector<std::string> asked;
    chart.PrintedCursorText = [&](const std::string& name, bool vertical, double value) {
        asked.push_back(name + (vertical ? " v " : " h ") + FloatToStrF(value, ffGeneral, 15, 0));
        return name + "=text";
    };
    for (auto& cursor : chart.aCursor)
        cursor->SetActive(true);
    printer.BeginDoc();
    chart.Print();
    printer.EndDoc();
    // The callback is asked once per active cursor in index order, with its name, its orientation
    // and the value as set.
    EXPECT_EQ(asked, (std::vector<std::string>{"X1 v 4", "X2 v 8", "Y1 h 1", "Y2 h -1"}));
    EXPECT_EQ(TextRows(472).size(), 4u);
}
