// SingletonApartment: the thread whose apartment the process's singletons
// (the master UI connector, the UI connector, the application UI property
// object) live in while any of them lives.
//
// Objects of the apartment model are called from their own apartment's thread
// only, with plain reference counts and plain singleton pointers. So while a
// singleton lives, a request from another thread is refused rather than
// handed an object of another apartment; once the last of them is gone, the
// next thread to ask takes them over. Colour tables are not singletons and
// are made in every apartment.
#pragma once

class SingletonApartment {
 public:
  // Held while the singleton procedure runs. Granted when the calling thread
  // is the singletons' thread, or becomes it because no other thread holds
  // them; on the way out a thread left with no live singleton lets them go.
  class Claim {
   public:
    Claim() noexcept;
    ~Claim();
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;

    bool Granted() const noexcept { return m_granted; }

   private:
    bool m_granted;
  };

  // A singleton was handed out for the first time / has been destroyed and
  // its pointer cleared. Both run on the singletons' thread; the last death
  // lets any thread take the singletons over.
  static void Born() noexcept;
  static void Died() noexcept;
};
