// Times the main window's construction and what it leaves for later: the backstage view and
// the help page are built when first shown. Prints the first round alone (the one a start-up
// pays: Qt's caches are cold, memory is touched for the first time), then, over the further
// rounds, the median, min and max of: making the window, building the backstage, building the
// help page, and the sum of all three (what making the window cost when it built everything at
// once).
#include "BenchPlatform.h"

#include "app/HelpDocumentsPage.h"
#include "app/MainForm.h"
#include "platform/ribbon/BackstageView.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Figure
{
    const char *name;
    std::vector<double> ms;
};

void print(Figure &figure)
{
    std::sort(figure.ms.begin(), figure.ms.end());
    std::printf("%-26s median %6.2f ms  min %6.2f  max %6.2f  (%zu rounds)\n", figure.name,
                figure.ms[figure.ms.size() / 2], figure.ms.front(), figure.ms.back(), figure.ms.size());
}

double since(QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    q740::bench::useOffscreenUnlessNamed();
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    Figure made{"MainForm made", {}};
    Figure backstage{"backstage built", {}};
    Figure help{"help page built", {}};
    Figure all{"made and all built", {}};
    for (int round = 0; round <= rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        auto form = std::make_unique<q740::MainForm>();
        const double formMs = since(timer);
        timer.restart();
        form->backstage()->ensureBuilt();
        const double backstageMs = since(timer);
        timer.restart();
        form->helpPage()->ensureBuilt();
        const double helpMs = since(timer);
        if (round == 0) {
            std::printf("first round: MainForm made %.2f ms, backstage built %.2f ms, help page built %.2f ms\n",
                        formMs, backstageMs, helpMs);
            continue;
        }
        made.ms.push_back(formMs);
        backstage.ms.push_back(backstageMs);
        help.ms.push_back(helpMs);
        all.ms.push_back(formMs + backstageMs + helpMs);
    }
    for (Figure *figure : {&made, &backstage, &help, &all})
        print(*figure);
    return 0;
}
