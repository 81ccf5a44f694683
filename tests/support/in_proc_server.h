// Makes the COM runtime's CoCreateInstance of the connector class reach the
// library linked into this test program, as it reaches the registered DLL in
// a host: the objects' own creation of their siblings then comes back into
// this copy of the library. Natively the class is registered in the platform
// layer's registry and the program's DllGetClassObject named as the server;
// on Windows a class object of this program is registered with the runtime
// for the scope's life, so the real registry is neither read nor written.
#pragma once

class InProcServer {
 public:
  InProcServer();
  ~InProcServer();
  InProcServer(const InProcServer&) = delete;
  InProcServer& operator=(const InProcServer&) = delete;

  // While refusing, every creation through the runtime fails, as it does for
  // a class that cannot be loaded.
  void Refuse(bool refuse);
};
