#include "ui/drive_details_window.h"

#include <string>

#include "core/drive_info.h"
#include "core/drive_list.h"
#include "core/texts.h"
#include "platform/system_values.h"
#include "platform/window_system.h"
#include "ui/background_window.h"
#include "ui/template_control.h"

namespace {
constexpr int kLargeDesktopWidth = 1024;
}  // namespace

// A row of the container: the drive object itself shows in it.
class TDriveDetailsWindow::DriveRecord : public platform::ContainerRecord {
 public:
  explicit DriveRecord(DriveInfo& drive) : ContainerRecord(drive.GetLetterText()), drive_(drive) {}
  DriveInfo& Drive() const { return drive_; }

 private:
  DriveInfo& drive_;
};

// The window's selection handler answers both of its events and does nothing; the
// refresh message brings a change told on another thread to the window thread.
class TDriveDetailsWindow::Handlers : public platform::EventHandler {
 public:
  explicit Handlers(TDriveDetailsWindow& window) : window_(window) {}
  bool Dispatch(platform::Event& event) override {
    if (event.kind == platform::EventKind::kUser && event.id == kRefreshMessage) {
      window_.ShowCurrentFigures();
      return true;
    }
    if (event.kind == platform::EventKind::kControl &&
        (event.notification == platform::Notification::kItemSelected ||
         event.notification == platform::Notification::kItemDeselected)) {
      return true;
    }
    return false;
  }

 private:
  TDriveDetailsWindow& window_;
};

namespace {

template <class Field>
platform::ContainerColumn DriveColumn(Field field, bool separator) {
  platform::ContainerColumn column;
  column.field = [field](const platform::ContainerRecord& record) -> std::string {
    DriveInfo* drive = TDriveDetailsWindow::DriveOf(record);
    return drive == nullptr ? std::string() : (drive->*field)();
  };
  column.separator = separator;
  return column;
}

}  // namespace

TDriveDetailsWindow::TDriveDetailsWindow(platform::Window* owner)
    : platform::FrameWindow(kTemplate, &backgroundWindow(), owner ? owner : backgroundWindow().GetOwnerFrame()),
      container_(&TemplateControl<platform::Container>(*this, kContainer)),
      handlers_(std::make_unique<Handlers>(*this)) {
  SetClient(container_);
  handlers_->HandleEventsFor(*this);
  const bool large = platform::QuerySystemValue(platform::SystemValue::kScreenWidth) >= kLargeDesktopWidth;
  container_->SetFont(LoadResString(large ? kFontLargeDesktop : kFontSmallDesktop));

  // Of the five columns the window knows, the reserved bytes and the base reserve are not
  // shown.
  int letter = container_->AddColumn(DriveColumn(&DriveInfo::GetLetterText, false));
  int free = container_->AddColumn(DriveColumn(&DriveInfo::GetFreeText, false));
  int available = container_->AddColumn(DriveColumn(&DriveInfo::GetAvailableText, false));
  container_->SetColumnHeading(letter, LoadResString(kHeadingDrive));
  container_->SetColumnHeading(free, LoadResString(kHeadingFree));
  container_->SetColumnHeading(available, LoadResString(kHeadingAvailable));

  // Every listed drive, an over-committed one too: its shortage is what must show. The
  // drives' texts change only when they are refreshed, so the first show is current too.
  RefreshAllDrives();
  for (char c = 'A'; c <= 'Z'; ++c) {
    DriveInfo* drive = allDrives()->FindByLetter(c);
    if (drive == nullptr) continue;
    records_.push_back(std::make_unique<DriveRecord>(*drive));
    container_->Insert(*records_.back());
    container_->Refresh();
  }
  container_->SetView(platform::Container::View::kDetails);
  container_->SetColumnSeparator(letter, true);
  container_->SetColumnSeparator(free, true);
}

TDriveDetailsWindow::~TDriveDetailsWindow() {
  // The records leave the container before it goes with the frame.
  records_.clear();
}

DriveInfo* TDriveDetailsWindow::DriveOf(const platform::ContainerRecord& record) {
  auto* row = dynamic_cast<const DriveRecord*>(&record);
  return row == nullptr ? nullptr : &row->Drive();
}

void TDriveDetailsWindow::OnDrivesChanged() {
  if (platform::IsWindowThread()) {
    ShowCurrentFigures();
  } else {
    // The drive figures and the container belong to the window thread; it shows the
    // change when it takes the message.
    PostUserMessage(kRefreshMessage);
  }
}

void TDriveDetailsWindow::ShowCurrentFigures() {
  RefreshAllDrives();
  container_->Refresh();
}
