#pragma once
// Print jobs recorded instead of printed: every text with its page and its
// position in twips, the paper and font of each job, and how it ended.
#include "platform/Printer.h"
#include "platform/StatusPanels.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testenv {

struct PrintedText {
    int page;
    int x, y;
    std::string text;
    bool underline = false;
    bool bold = false;
};

struct PrintJob {
    platform::printer::Settings settings;   // the printer the job went to
    std::vector<PrintedText> texts;
    int pages = 1;
    int paperSize = 0, orientation = 0;
    std::string font;
    double points = 0;
    bool bold = false;
    bool ended = false, killed = false;
    // the texts of one page, top to bottom
    std::vector<PrintedText> Page(int page) const
    {
        std::vector<PrintedText> out;
        for (const auto& t : texts)
            if (t.page == page)
                out.push_back(t);
        return out;
    }
};

class RecordingDevice : public platform::printer::Device {
public:
    explicit RecordingDevice(PrintJob& job) : job_(job) {}
    bool SetPaper(int size, int orientation) override
    {
        job_.paperSize = size;
        job_.orientation = orientation;
        return true;
    }
    bool SetFont(const std::string& family, double points) override
    {
        job_.font = family;
        job_.points = points;
        return true;
    }
    bool SetBold(bool bold) override
    {
        job_.bold = bold;
        return true;
    }
    bool SetUnderline(bool underline) override
    {
        underline_ = underline;
        return true;
    }
    bool Text(int x, int y, const std::string& text) override
    {
        job_.texts.push_back({job_.pages, x, y, text, underline_, job_.bold});
        return true;
    }
    bool NewPage() override
    {
        ++job_.pages;
        return true;
    }
    bool EndDoc() override
    {
        job_.ended = true;
        return true;
    }
    void KillDoc() override { job_.killed = true; }
    int PageWidth() const override { return job_.orientation == platform::printer::kLandscape ? 16838 : 11906; }
    int PageHeight() const override { return job_.orientation == platform::printer::kLandscape ? 11906 : 16838; }

private:
    PrintJob& job_;
    bool underline_ = false;
};

// While it lives, every print job on the current printer is recorded.
class PrintRecorder {
public:
    PrintRecorder()
    {
        previous_ = platform::printer::SetDeviceFactory([this](const platform::printer::Settings& s) {
            jobs.push_back(std::make_unique<PrintJob>());
            jobs.back()->settings = s;
            return std::make_unique<RecordingDevice>(*jobs.back());
        });
    }
    // puts back the program's own printer, so later print tests in the same process still print
    ~PrintRecorder() { platform::printer::SetDeviceFactory(std::move(previous_)); }
    std::vector<std::unique_ptr<PrintJob>> jobs;

private:
    platform::printer::DeviceFactory previous_;
};

// A status bar that keeps what the printouts show in its panels.
struct PanelRecorder : platform::StatusPanels {
    std::map<int, std::string> text;
    std::map<int, int> width;
    void SetPanelText(int p, const std::string& t) override { text[p] = t; }
    void SetPanelWidth(int p, int w) override { width[p] = w; }
};

} // namespace testenv
