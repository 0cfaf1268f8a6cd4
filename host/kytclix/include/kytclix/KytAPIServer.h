// The batch companion's placeholder server object: it keeps the platform type a program sets on
// it and carries no host connection.
#pragma once

class KytAPIServer {
public:
  KytAPIServer();
  virtual ~KytAPIServer();
  virtual char type();
  virtual KytAPIServer& setType(const char type);

private:
  char type_ = ' ';
};
