// Encoding choices that are the program's while the object lives: in
// memory, or in a settings file.
#pragma once

#include "lang/FileEncoding.h"

#include <utility>

class ScopedEncodingChoices {
 public:
  explicit ScopedEncodingChoices(const QString& settingsFile = QString()) : choices(settingsFile) {}
  ScopedEncodingChoices(const ScopedEncodingChoices&) = delete;
  ScopedEncodingChoices& operator=(const ScopedEncodingChoices&) = delete;
  ~ScopedEncodingChoices() { EncodingChoices = m_previous; }

  TEncodingChoices choices;

 private:
  TEncodingChoices* m_previous = std::exchange(EncodingChoices, &choices);
};
