#pragma once

#include <string>

class NifFile;

// What the binding model asks of the configuration it belongs to: whether the installed
// transport is being configured, whether this is a prepared installation, the transport
// product's no-adapter-section flag with the drive the NIF files come from, the detection
// tool's network type of a driver, and the NIF files on disk. The configuration object
// gives the model one; tests give their own.
class BindingModelEnvironment {
 public:
  virtual ~BindingModelEnvironment() = default;

  virtual bool IsTransportInstalledAndConfigured() const = 0;
  virtual bool IsRedirectedInstall() const = 0;
  // The image holds no adapter section: the transport product's no-adapter-section flag
  // is set and the NIF files are taken from the CD drive from now on.
  virtual void NoAdapterSectionFound() = 0;
  // The no-adapter-section flag is cleared when it is set.
  virtual void ClearNoAdapterSection() = 0;
  // 1 Ethernet, 2 token ring, 3 other, 0 when the tool names no type.
  virtual int SniffAdapterType(const std::string& nifName) = 0;
  // Finds an owned NIF's file in the NIF directories of the run and parses it into `nif`.
  virtual void LoadNif(const std::string& nifName, NifFile& nif) = 0;
};

// The answers of the running program where they are known without the configuration
// object: the transport test and the prepared-installation test of the machine object,
// the detection tool and the NIF directories of the run. The configuration object
// completes it with the transport product's flag and the drive of the NIF files.
class HostBindingModelEnvironment : public BindingModelEnvironment {
 public:
  bool IsTransportInstalledAndConfigured() const override;
  bool IsRedirectedInstall() const override;
  int SniffAdapterType(const std::string& nifName) override;
  void LoadNif(const std::string& nifName, NifFile& nif) override;
};
