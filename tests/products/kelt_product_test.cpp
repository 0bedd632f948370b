/*
 * Checks the transport product from its resource texts to the loading of an installed
 * configuration. PROTOCOL.INI is first read into an image, from which LoadInstalledConfiguration
 * builds the binding model; CopyNifFiles meanwhile brings newer NIF files from the CD to the
 * transport's drive. The two are tied together: below the CD's level the loading waits for the
 * copy job unless nifFilesCopied says the copy is done. The other flags report that the loading
 * has finished and that the image had no adapter section.
 */
#include "products/kelt_product.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <sstream>
#include <string>
#include <thread>

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/disk_requirement.h"
#include "core/job_thread.h"
#include "core/texts.h"
#include "core/trace_log.h"
#include "core/transport_source.h"
#include "network/binding_model.h"
#include "network/protocol_ini_image.h"
#include "network/protocol_ini_reader.h"
#include "platform/files.h"
#include "products/product_list.h"
#include "support/product_machine.h"
#include "support/transport_machine.h"
#include "support/watched_thread.h"

namespace {

using transport_machine::LevelRecord;

// The product test machine with the install CD on E:.
class KeltProductTest : public ProductTest {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    machine.AddDrive('E', "CDFS");
    machine.WriteFile("E:\\INFO\\VQ", "");
    // The transport source is reached through free functions and not through the fixture, so a
    // drive set by one test would carry over to the next.
    ResetTransportSource();
  }
  void TearDown() override {
    ResetTransportSource();
    ProductTest::TearDown();
  }

  bool ReadOnly(const std::string& path) {
    platform::FileInfo info;
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with a
    // result cannot do.
    EXPECT_EQ(platform::QueryPathInfo(path, info), platform::kNoError) << path;
    return info.readOnly;
  }

  // The configuration of a run whose transport is installed on C: at this level, with its
  // PROTOCOL.INI read into the image.
  ConfigObject* InstalledTransport(unsigned char b300, const std::string& protocolIni) {
    // The files must be on C: before the configuration is published and PROTOCOL.INI is read. The
    // level record makes the transport installed; 0x51 stands for 5.10.0, the CD's level in these
    // tests, and 0x45 for the older 4.50.0.
    transport_machine::WriteInstalledTransport(machine, 'C', protocolIni);
    ConfigObject* config = PublishConfig();
    config->keltProduct->ApplyInstalledLevel(LevelRecord('C', b300, 0x00, 0x00));
    config->SetKeltDrive('C');
    EXPECT_EQ(ReadProtocolIni("C:\\ZOVCOM\\PROTOCOL.INI", *config->protocolIni, *config->bindingModel), 0);
    return config;
  }
};

// --- the product --------------------------------------------------------------------------

TEST_F(KeltProductTest, TakesItsTextsAndRequirementFromTheResources) {
  KeltProduct kelt;
  EXPECT_EQ(kelt.GetDisplayName(), LoadResString(32255));
  EXPECT_EQ(kelt.GetTag(), LoadResString(32256));
  EXPECT_EQ(kelt.GetTitle(), LoadResString(32257));
  EXPECT_EQ(kelt.GetCdLevel(), LoadResString(32258));
  EXPECT_EQ(kelt.GetLevelIds(), LoadResString(32259));
  ASSERT_NE(kelt.GetRequirement(), nullptr);
  EXPECT_EQ(kelt.GetRequirement()->GetSize(), 22000000u);
  EXPECT_EQ(kelt.GetRequirement()->GetExtra(), 0u);
  EXPECT_EQ(kelt.GetRequirement()->GetKind(), DiskRequirement::kNoDirectories);
  EXPECT_EQ(kelt.GetRequirement()->GetFixedDrive(), nullptr);
  EXPECT_EQ(kelt.GetRequirement()->GetDirectories(), LoadResString(32254));
  // The flags start at 0, so a 1 seen in a later test comes from the call under test.
  EXPECT_EQ(kelt.noAdapterSection, 0);
  EXPECT_EQ(kelt.nifFilesCopied, 0);
  EXPECT_EQ(kelt.installedConfigLoaded, 0);
  EXPECT_EQ(kelt.autoNetbeui, 0);
  // Construction alone enters the product in the registry; no configuration is needed.
  EXPECT_TRUE(notifyingProductRegistry().Contains(&kelt));
}

TEST_F(KeltProductTest, ItsSectionIsTheHeaderAlone) {
  KeltProduct kelt;
  std::ostringstream out;
  kelt.WriteSection(out);
  // Nothing may follow the header line: this product has no settings to write into its section.
  EXPECT_EQ(out.str(), "\n\n; " + LoadResString(32256) + " (" + LoadResString(32257) + ") Section\n");
}

TEST_F(KeltProductTest, ReadsNoExistingConfigurationOfItsOwn) {
  KeltProduct kelt;
  kelt.ReadExistingConfiguration();
  EXPECT_FALSE(kelt.IsInstalled());
  EXPECT_EQ(kelt.GetTargetDrive(), nullptr);
  EXPECT_EQ(kelt.GetReasonBits(), 0u);
}

TEST_F(KeltProductTest, KnowsTheDriveItIsInstalledOn) {
  KeltProduct kelt;
  EXPECT_EQ(kelt.GetInstalledDriveLetter(), '\0');
  kelt.ApplyInstalledLevel(LevelRecord('D', 0x51, 0x00, 0x00));
  EXPECT_EQ(kelt.GetInstalledDriveLetter(), 'D');
  // A fresh object, because the first one already knows D: and could hide a failure to recognise
  // Q:.
  KeltProduct elsewhere;
  elsewhere.ApplyInstalledLevel(LevelRecord('Q', 0x51, 0x00, 0x00));  // no such drive
  EXPECT_EQ(elsewhere.GetInstalledDriveLetter(), '\0');
}

TEST_F(KeltProductTest, TheTransportTestAnswersFromTheTransportProduct) {
  // The test function takes no argument and finds the product through the published configuration.
  ConfigObject* config = PublishConfig();
  EXPECT_FALSE(IsTransportInstalledAndConfigured());
  config->keltProduct->ApplyInstalledLevel(LevelRecord('C', 0x51, 0x00, 0x00));
  EXPECT_TRUE(IsTransportInstalledAndConfigured());
  config->keltProduct->noAdapterSection = 1;
  EXPECT_FALSE(IsTransportInstalledAndConfigured());
  // Setting the flag back must restore the answer, so it has to be worked out at each call and not
  // remembered.
  config->keltProduct->noAdapterSection = 0;
  EXPECT_TRUE(IsTransportInstalledAndConfigured());
}

// --- the NIF copy -------------------------------------------------------------------------

TEST_F(KeltProductTest, CopiesTheCdsNifFilesOverTheInstalledOnes) {
  transport_machine::WriteInstalledTransport(machine, 'C', transport_machine::kOneAdapterProtocolIni);
  transport_machine::WriteCdNifFiles(machine, 'E', transport_machine::kNewerAbcNif);
  machine.WriteFile("E:\\HNE\\NIFS\\MACS\\XYZ.NIF", "[XYZ]\n");
  machine.WriteFile("E:\\HNE\\NIFS\\MACS\\README.TXT", "not a NIF\n");
  KeltProduct kelt;
  // Files go from E:\HNE\NIFS\MACS to C:\ZOVCOM\MACS and from its PROTOCOL directory to the one of
  // the same name. ABC.NIF is overwritten, XYZ.NIF is new there, and README.TXT is left out by its
  // extension.
  kelt.CopyNifFiles('E', 'C');
  EXPECT_EQ(machine.ReadFile("C:\\ZOVCOM\\MACS\\ABC.NIF"), transport_machine::kNewerAbcNif);
  EXPECT_EQ(machine.ReadFile("C:\\ZOVCOM\\MACS\\XYZ.NIF"), "[XYZ]\n");
  EXPECT_FALSE(machine.Exists("C:\\ZOVCOM\\MACS\\README.TXT"));
  EXPECT_EQ(machine.ReadFile("C:\\ZOVCOM\\PROTOCOL\\NETBEUI.NIF"), transport_machine::kNetbeuiNif);
  EXPECT_EQ(kelt.nifFilesCopied, 1);
  // Hard errors are a setting of the whole process, so they must be on when the copy returns.
  EXPECT_TRUE(platform::HardErrorsEnabled());
}

TEST_F(KeltProductTest, AReadOnlyNifIsReplacedAndEndsWithoutAttributes) {
  transport_machine::WriteInstalledTransport(machine, 'C', transport_machine::kOneAdapterProtocolIni);
  transport_machine::WriteCdNifFiles(machine, 'E', transport_machine::kNewerAbcNif);
  // A read-only target would refuse an overwrite, so the attribute has to be cleared before the
  // copy.
  ASSERT_EQ(platform::SetReadOnly("C:\\ZOVCOM\\MACS\\ABC.NIF", true), platform::kNoError);
  // Files on a CD are read-only: the copies must not stay so.
  ASSERT_EQ(platform::SetReadOnly("E:\\HNE\\NIFS\\PROTOCOL\\NETBEUI.NIF", true), platform::kNoError);
  KeltProduct kelt;
  kelt.CopyNifFiles('E', 'C');
  EXPECT_EQ(machine.ReadFile("C:\\ZOVCOM\\MACS\\ABC.NIF"), transport_machine::kNewerAbcNif);
  EXPECT_FALSE(ReadOnly("C:\\ZOVCOM\\MACS\\ABC.NIF"));
  EXPECT_FALSE(ReadOnly("C:\\ZOVCOM\\PROTOCOL\\NETBEUI.NIF"));
}

TEST_F(KeltProductTest, WithoutNifFilesOnTheCdNothingIsCopiedAndTheFlagIsStillSet) {
  transport_machine::WriteInstalledTransport(machine, 'C', transport_machine::kOneAdapterProtocolIni);
  // The MACS directory is there but empty and PROTOCOL is missing, so both kinds of "no files" are
  // met.
  machine.MakeDirectory("E:\\HNE\\NIFS\\MACS");
  KeltProduct kelt;
  kelt.CopyNifFiles('E', 'C');
  EXPECT_EQ(machine.ReadFile("C:\\ZOVCOM\\MACS\\ABC.NIF"), transport_machine::kAbcNif);
  // The flag means that the copy is over, not that files were copied. Left at 0, it would keep the
  // loading waiting for a job with nothing to do.
  EXPECT_EQ(kelt.nifFilesCopied, 1);
}

TEST_F(KeltProductTest, AFileThatCannotBeCopiedIsPassedOver) {
  // No MACS directory on the transport's drive: the adapter NIF cannot go there, the
  // protocol NIF still goes.
  machine.MakeDirectory("C:\\ZOVCOM\\PROTOCOL");
  transport_machine::WriteCdNifFiles(machine, 'E', transport_machine::kNewerAbcNif);
  // The trace must be open before the copy, or the message about the failed file would not reach
  // dump.out.
  ASSERT_EQ(traceLog().Open(), 0);
  KeltProduct kelt;
  kelt.CopyNifFiles('E', 'C');
  EXPECT_FALSE(machine.Exists("C:\\ZOVCOM\\MACS\\ABC.NIF"));
  std::string trace = machine.ReadFile("C:\\dump.out");
  // The message is checked up to "rc=", which leaves the error number itself open.
  EXPECT_NE(trace.find("Could not copy E:\\HNE\\NIFS\\MACS\\ABC.NIF to C:\\ZOVCOM\\MACS\\ABC.NIF rc="),
            std::string::npos)
      << trace;
  // A file that was copied leaves no line in the trace.
  EXPECT_EQ(trace.find("NETBEUI"), std::string::npos);
  EXPECT_EQ(machine.ReadFile("C:\\ZOVCOM\\PROTOCOL\\NETBEUI.NIF"), transport_machine::kNetbeuiNif);
  EXPECT_EQ(kelt.nifFilesCopied, 1);
}

TEST_F(KeltProductTest, NoDriveLetterCopiesNothing) {
  transport_machine::WriteInstalledTransport(machine, 'C', transport_machine::kOneAdapterProtocolIni);
  transport_machine::WriteCdNifFiles(machine, 'E', transport_machine::kNewerAbcNif);
  KeltProduct kelt;
  // A null character and a blank both stand for "no drive", once as the target and once as the
  // source. The old ABC.NIF must survive both calls.
  kelt.CopyNifFiles('E', '\0');
  kelt.CopyNifFiles(' ', 'C');
  EXPECT_EQ(machine.ReadFile("C:\\ZOVCOM\\MACS\\ABC.NIF"), transport_machine::kAbcNif);
  EXPECT_EQ(kelt.nifFilesCopied, 1);
}

// --- the loading job ----------------------------------------------------------------------

TEST_F(KeltProductTest, LoadingBuildsTheModelFromTheImage) {
  ConfigObject* config = InstalledTransport(0x51, transport_machine::kOneAdapterProtocolIni);
  // This job is never started; at the CD's level the loading has no need of it.
  JobThread copyJob;
  config->keltProduct->LoadInstalledConfiguration(*config->bindingModel, copyJob, "C:\\ZOVCOM\\PROTOCOL.INI", 'E');
  BindingModel& model = *config->bindingModel;
  // The counts are asserted before index 0 is used, since later calls rely on that entry.
  ASSERT_EQ(model.GetAdapterCount(), 1);
  EXPECT_EQ(model.GetAdapterSectionName(0), "ABC_nif");
  EXPECT_EQ(model.GetAdapterTitle(0), "ABC Ethernet Adapter");
  ASSERT_EQ(model.GetGroupCount(0), 1);
  ASSERT_EQ(model.GetProtocolCount(0, 0), 1);
  EXPECT_EQ(config->keltProduct->installedConfigLoaded, 1);
  EXPECT_EQ(config->keltProduct->noAdapterSection, 0);
}

TEST_F(KeltProductTest, ATransportThatIsNotInstalledLoadsNothing) {
  transport_machine::WriteInstalledTransport(machine, 'C', transport_machine::kOneAdapterProtocolIni);
  // No level record is applied, so the product is not installed although the image holds a
  // complete PROTOCOL.INI. The installed state decides, not the image.
  ConfigObject* config = PublishConfig();
  ASSERT_EQ(ReadProtocolIni("C:\\ZOVCOM\\PROTOCOL.INI", *config->protocolIni, *config->bindingModel), 0);
  JobThread copyJob;
  config->keltProduct->LoadInstalledConfiguration(*config->bindingModel, copyJob, "C:\\ZOVCOM\\PROTOCOL.INI", 'E');
  EXPECT_EQ(config->bindingModel->GetAdapterCount(), 0);
  EXPECT_EQ(config->keltProduct->installedConfigLoaded, 0);
}

TEST_F(KeltProductTest, AnImageWithoutAdapterSectionTakesTheNifFilesFromTheCd) {
  ConfigObject* config = InstalledTransport(0x51, transport_machine::kNoAdapterProtocolIni);
  // Starting from C: shows that the loading itself moves the source to the CD drive given as the
  // last argument.
  sourceDrive() = 'C';
  JobThread copyJob;
  config->keltProduct->LoadInstalledConfiguration(*config->bindingModel, copyJob, "C:\\ZOVCOM\\PROTOCOL.INI", 'E');
  EXPECT_EQ(config->bindingModel->GetAdapterCount(), 0);
  EXPECT_EQ(config->keltProduct->noAdapterSection, 1);
  EXPECT_FALSE(IsTransportInstalledAndConfigured());
  EXPECT_EQ(sourceDrive(), 'E');
  // An image without adapters still counts as loaded; noAdapterSection carries the difference.
  EXPECT_EQ(config->keltProduct->installedConfigLoaded, 1);
}

// A copy job that runs until the test lets it end (or a minute has passed).
class HeldCopyJob {
 public:
  HeldCopyJob() {
    job.Start([this] {
      // The limit keeps a test run from hanging for good if the job is never released.
      released_.wait_for(std::chrono::seconds(60));
      ended_ = true;
    });
  }
  ~HeldCopyJob() {
    // Release has to come before Wait, or the destructor would sit out the rest of the minute.
    Release();
    job.Wait();
  }
  void Release() {
    // A promise may be set once and throws the second time, and the destructor releases again
    // after a test has done so.
    std::call_once(once_, [this] { release_.set_value(); });
  }
  bool Ended() const { return ended_; }

 private:
  std::promise<void> release_;
  // Members are initialised in the order of their declaration, so the promise must stand before
  // the future taken from it.
  std::shared_future<void> released_ = release_.get_future().share();
  std::once_flag once_;
  // Written by the job's thread and read by the test's thread, hence atomic.
  std::atomic<bool> ended_{false};

 public:
  // Declared last, so that it is built after the members its thread uses and destroyed before
  // them.
  JobThread job;
};

TEST_F(KeltProductTest, AtTheCdsLevelTheLoadingDoesNotWaitForACopy) {
  ConfigObject* config = InstalledTransport(0x51, transport_machine::kOneAdapterProtocolIni);
  HeldCopyJob held;
  JobThread& copyJob = held.job;
  config->keltProduct->LoadInstalledConfiguration(*config->bindingModel, copyJob, "C:\\ZOVCOM\\PROTOCOL.INI", 'E');
  // Had the loading waited, it would have returned after the job's end, a minute later, and Ended
  // would be true.
  EXPECT_FALSE(held.Ended());
  EXPECT_EQ(config->keltProduct->installedConfigLoaded, 1);
}

TEST_F(KeltProductTest, BelowTheCdsLevelTheLoadingWaitsForTheCopy) {
  ConfigObject* config = InstalledTransport(0x45, transport_machine::kOneAdapterProtocolIni);
  HeldCopyJob held;
  JobThread& copyJob = held.job;
  // The loading is expected to block, so it runs on a thread of its own while the test holds the
  // key to the copy.
  WatchedThread loading([&] {
    config->keltProduct->LoadInstalledConfiguration(*config->bindingModel, copyJob, "C:\\ZOVCOM\\PROTOCOL.INI",
                                                    'E');
  });
  EXPECT_TRUE(loading.SeenBlocked()) << "the loading went on while the copy ran";
  // Still 0 while the loading is blocked: the flag may not be set before the wait is over.
  EXPECT_EQ(config->keltProduct->installedConfigLoaded, 0);
  held.Release();
  // Joining first makes sure that the loading has finished before its flag is read.
  loading.Join();
  EXPECT_TRUE(held.Ended());
  EXPECT_EQ(config->keltProduct->installedConfigLoaded, 1);
}

TEST_F(KeltProductTest, ACopyThatHasFinishedIsNotWaitedFor) {
  ConfigObject* config = InstalledTransport(0x45, transport_machine::kOneAdapterProtocolIni);
  // The flag says "copied" while the job is in fact still running. The loading must go by the flag
  // and not ask the thread, even at a level below the CD's.
  config->keltProduct->nifFilesCopied = 1;
  HeldCopyJob held;
  JobThread& copyJob = held.job;
  config->keltProduct->LoadInstalledConfiguration(*config->bindingModel, copyJob, "C:\\ZOVCOM\\PROTOCOL.INI", 'E');
  EXPECT_FALSE(held.Ended());
  EXPECT_EQ(config->keltProduct->installedConfigLoaded, 1);
}

}  // namespace
