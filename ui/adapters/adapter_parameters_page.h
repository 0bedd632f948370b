#pragma once

#include <memory>
#include <string>

#include "network/string_list.h"
#include "platform/container.h"
#include "platform/event.h"
#include "platform/window.h"
#include "ui/adapters/parameter_record.h"
#include "ui/animated_dialog.h"

class NifFile;

// The driver parameters of the wizard's network adapter that the adapter-detection tool
// reports for its NIF (all that can be shown when the tool cannot tell), each edited on
// its own; Next stores the changed ones.
class TAdapterParametersPage : public TAnimatedDialog {
 public:
  static constexpr int kEdit = 3105;
  static constexpr int kParameters = 3108;

  explicit TAdapterParametersPage(platform::Window* owner);
  ~TAdapterParametersPage() override;

  // Runs the detection tool for the NIF and keeps the parameter keywords it reports: false
  // when it says it could not find the adapter's LAN type.
  bool QueryDetectedParameters(const std::string& nifName);
  void SaveChanges();
  // The parameter editor over the page for the row.
  void EditRecord(TParameterRecord& record);

  ParameterRecordList& Records() { return records_; }
  const StringList& ReportedWords() const { return words_; }
  const std::string& PageTitle() const { return title_; }

 protected:
  bool HandleCommand(platform::Event& event) override;

 private:
  ParameterRecordList records_;
  platform::Container& container_;
  int adapter_ = 0;
  NifFile* nifFile_ = nullptr;
  std::string nifName_;
  StringList words_;
  std::string title_;
  std::unique_ptr<TParameterRowOpener> opener_;
};

// The words of the detection tool's listing for one NIF: after "[PROTOCOL]" every word
// once; false when a line says "Did not find the lan type".
bool ReadDetectedParameterWords(const std::string& text, StringList& words);
