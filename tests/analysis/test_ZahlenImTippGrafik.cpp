// The one-list distribution window's chart on its first paint: a list
// counted while the window is still hidden shows its x labels whole in the
// very first picture, at the sizes the window gets on a laptop and a
// desktop screen.
#include "GraphLabels.h"
#include "TestEnv.h"
#include "TipRows.h"
#include "WindowControls.h"

#include "analysis/distribution/ZahlenImTipp.h"
#include "core/Globals.h"
#include "platform/ui/Graph.h"

#include <QImage>

#include <string>
#include <vector>

using namespace testenv;
namespace test_ZahlenImTippGrafik_cases {

namespace {

class ZahlenImTippGrafik : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gSpielscheinTyp = "Bayern";
        gTipplistenOrdner = home();
        list = home() + "/Liste.qxt";
        std::vector<TippSatz> rows;
        for (int i = 0; i < 60; ++i)
            rows.push_back(Row({i % 46 + 1, i % 46 + 2, i % 46 + 3, i % 40 + 8, 50}));
        WriteRows(list, rows);
    }
    std::string list;
};

} // namespace

TEST_F(ZahlenImTippGrafik, ACountBeforeTheFirstShowPaintsWholeLabels)
{
    struct Case {
        int width, height;
    } cases[] = {{1350, 640}, {1010, 640}, {1900, 950}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        analysis::ZahlenImTipp w;
        w.EnsureLoaded();
        w.resize(c.width, c.height);
        w.AnalyseTippliste(list, 0);
        w.show();
        // the first picture, before any queued work has run
        const QImage first = w.grab().toImage();
        ASSERT_FALSE(first.isNull());
        const ui::Graph& graph = *ctl::Named<ui::Graph>(w, "Graph1");
        EXPECT_EQ(graph.PointCount(), 50);
        std::string all;
        for (const std::string& f : GraphLabelFindings(graph))
            all += f + "\n";
        EXPECT_EQ(all, "");
        int xs = 0;
        for (const auto& l : graph.TickLabels())
            xs += l.axis == Qt::Horizontal;
        EXPECT_GE(xs, 5);
    }
}

} // namespace test_ZahlenImTippGrafik_cases
