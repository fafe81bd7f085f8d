// One QGuiApplication for the whole test program: fonts and printers need it.
#include <gtest/gtest.h>

#include <memory>

#include <QGuiApplication>

namespace {

class GuiEnvironment final : public ::testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "cadpick_tests";
        static char* argv[] = {name, nullptr};
        FApp = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { FApp.reset(); }

  private:
    std::unique_ptr<QGuiApplication> FApp;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace
