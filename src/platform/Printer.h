#pragma once
// The program's printer: one current printer for the whole run (what the
// printer dialog chose last), and print jobs on it placed in twips from the
// paper's top left corner. Qt-free: the Qt layer installs the dialog and the
// device (ui::InstallPrinter); tests install a recording device.
#include <functional>
#include <memory>
#include <string>

namespace platform::printer {

// Paper sizes and orientations by the printer driver's codes.
enum : int { kPaperLetter = 1, kPaperA3 = 8, kPaperA4 = 9, kPaperA5 = 11 };
enum : int { kPortrait = 1, kLandscape = 2 };

struct Settings {
    std::string deviceName;   // "" = the system's default printer
    std::string driverName;
    std::string port;
    int paperBin = 0;
    int copies = 1;
    int orientation = kPortrait;
    int colorMode = 2;        // 1 monochrome, 2 colour
    int duplex = 1;           // 1 one-sided, 2 long edge, 3 short edge
    int paperSize = kPaperA4;
    int printQuality = 0;     // dots per inch; 0 = the device's own
    std::string outputFile;   // a PDF file in place of a device
    bool followsDefault = true;
};

// The current printer of this program run.
Settings& Current();

// --- the printer dialog ---
struct DialogRequest {
    std::string title;
    int minPage = 1, maxPage = 1;
    int fromPage = 1, toPage = 1;
};
struct DialogReply {
    enum Kind { Chosen, NoChoice, Cancelled, Failed } kind = Failed;
    Settings chosen;          // the settings of the chosen printer
    int fromPage = 1, toPage = 1;
    std::string error;
};
using DialogHandler = std::function<DialogReply(const DialogRequest&, const Settings& current)>;
void SetDialogHandler(DialogHandler handler);
// What the window side tells the user after a cancel (its box), whether the
// user or a test answer cancelled; installed with the dialog.
using CancelNotice = std::function<void()>;
void SetCancelNotice(CancelNotice notice);
// Shows the dialog preset with the current printer, then the cancel notice
// when it was cancelled. Test answers: "printer <file.pdf>" chooses a PDF
// file as the printer, "cancel" cancels.
DialogReply ShowDialog(const DialogRequest& request);

// --- a PDF file as the printer ---
// Tells a PDF file the job now being made cannot have (see Told): one box,
// titled "Drucken", naming the file and the reason for the system error
// `err`, or `detail` where there is none.
void ReportFile(const std::string& path, int err, const std::string& detail);
// A job is being made: Told() is false again.
void JobStarts();
// Whether the job made last had its PDF file told in a box already: the
// printout then shows no box of its own about the failure.
bool Told();

// --- print jobs ---
// One print job. The job opens with the first output; positions are twips
// from the paper's top left corner, text is UTF-8.
class Device {
public:
    virtual ~Device() = default;
    // Paper and orientation of the following pages (before the first output
    // of a page).
    virtual bool SetPaper(int paperSize, int orientation) = 0;
    // A font family; where it is not installed, the system's fixed-pitch font.
    virtual bool SetFont(const std::string& family, double points) = 0;
    // Bold or regular strokes for the following texts.
    virtual bool SetBold(bool bold) { return true; }
    // Underlined or plain texts from here on.
    virtual bool SetUnderline(bool underline) { return true; }
    virtual bool Text(int xTwips, int yTwips, const std::string& text) = 0;
    virtual bool NewPage() = 0;
    // Ends the job (all pages are printed).
    virtual bool EndDoc() = 0;
    // Gives the job up: nothing more is printed.
    virtual void KillDoc() = 0;
    // The paper's size in twips (orientation applied).
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    virtual std::string Error() const { return {}; }
};
using DeviceFactory = std::function<std::unique_ptr<Device>(const Settings&)>;
// Installs a factory and returns the one it replaces.
DeviceFactory SetDeviceFactory(DeviceFactory factory);
// A job on the current printer; nullptr when there is no printer, or when
// its PDF file was refused (told in a box, Told()).
std::unique_ptr<Device> Open();

// A device that prints nothing and only counts pages: a printout run on it
// first tells how many pages the real run will have.
class PageCounter : public Device {
public:
    bool SetPaper(int, int) override { return true; }
    bool SetFont(const std::string&, double) override { return true; }
    bool Text(int, int, const std::string&) override { return true; }
    bool NewPage() override { ++pages_; return true; }
    bool EndDoc() override { return true; }
    void KillDoc() override {}
    int PageWidth() const override { return 0; }
    int PageHeight() const override { return 0; }
    int Pages() const { return pages_; }

private:
    int pages_ = 1;
};

// The printer as the program's printouts use it: a current position, a font
// size and lines that move the position down by exactly the font size (10
// point = 200 twips), whatever the font's own line spacing.
class Printer {
public:
    explicit Printer(Device& device) : device_(device) {}
    int CurrentX = 0;
    int CurrentY = 0;
    bool SetFont(const std::string& family, double points);
    bool SetPaper(int paperSize, int orientation) { return device_.SetPaper(paperSize, orientation); }
    // Prints at the current position, then moves to the next line.
    bool Print(const std::string& text);
    bool NewPage();
    bool EndDoc() { return device_.EndDoc(); }
    void KillDoc() { device_.KillDoc(); }
    int LineHeight() const { return lineHeight_; }
    Device& device() { return device_; }

private:
    Device& device_;
    int lineHeight_ = 200;
};

// Twips of a font size: 1 point = 20 twips.
inline int PointsToTwips(double points) { return static_cast<int>(points * 20.0 + 0.5); }

} // namespace platform::printer
