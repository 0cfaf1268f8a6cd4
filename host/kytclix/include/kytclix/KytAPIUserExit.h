// The batch companion's placeholder server user exit: it keeps its data, but running it is not
// available without a host, so execute always raises.
#pragma once

#include <halden/HString.h>

class KytAPIServer;

class KytAPIUserExit {
public:
  static constexpr unsigned long notAvailableId = 9999;
  static constexpr const char* notAvailableText = "Function in XVT version not available.";

  KytAPIUserExit(KytAPIServer* server, const HString& id, const HString& userLib);
  virtual ~KytAPIUserExit();
  virtual const HString& id() const;
  virtual KytAPIUserExit& setId(const HString& id);
  virtual const HString& userLib() const;
  virtual KytAPIUserExit& setUserLib(const HString& userLib);
  virtual const HString& inputData() const;
  virtual KytAPIUserExit& setInputData(const HString& inputData);
  // Stays "error": no operation changes it.
  virtual const HString& outputData();
  virtual int executed();
  // Raises HException (notAvailableText, notAvailableId, unrecoverable).
  [[noreturn]] virtual void execute();

private:
  [[maybe_unused]] KytAPIServer* server_; // not owned
  HString id_;
  HString userLib_;
  HString inputData_;
  HString outputData_ = "error";
};
