#pragma once

#include "qvsim/ICardModel.h"

namespace kestrel::qvsim {

// A stand-in card with erased memories: reads give blank values, writes read
// back what was written, programming enable synchronises, no loader answers.
class BlankCard : public ICardModel {
 public:
  static constexpr int kCardIn = 0;
  static constexpr int kNoCard = 6;

  int CardStatus() const override { return inserted_ ? kCardIn : kNoCard; }
  std::optional<std::string> Execute(const std::string& command) override;

  void SetInserted(bool in) { inserted_ = in; }

 private:
  bool inserted_ = true;
};

}  // namespace kestrel::qvsim
