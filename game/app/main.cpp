// vexaloria: the game binary. Parses the command line, opens the platform (a window, or none
// with --headless), registers the game and runs it — interactively or driven by a script.
#include <CLI/CLI.hpp>
#include <csignal>
#include <fstream>
#include <iostream>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/App.h"
#include "engine/platform/AutomationConsole.h"
#include "engine/platform/DesktopBackend.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/ui/UiSystem.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Folders.h"
#include "game/app/GameSetup.h"
#include "game/scenes/RunLongObjects.h"
#include "game/services/SoundFolder.h"
#include "game/state/Global.h"

namespace {

vx::App* gRunningApp = nullptr;
extern "C" void OnSignal(int) {
  if (gRunningApp) gRunningApp->RequestQuit();
}

struct CommandLine {
  bool headless = false;
  std::string dataDir, configDir, scene, script;
  long long seed = -1;
  std::string audio, audioFile, soundsDir, gameDataDir;
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool deviceStorage = false;
  bool printBindings = false;
};

}  // namespace

int main(int argc, char** argv) {
  CommandLine cl;
  CLI::App cli{"Vexaloria Skyhopps - run an interplanetary bus company.", "vexaloria"};
  cli.add_flag("--headless", cl.headless, "Run without window and sound card (tests, scripts)");
  cli.add_option("--data-dir", cl.dataDir, "Folder of the save file and the log (default: XDG data folder)");
  cli.add_option("--config-dir", cl.configDir, "Folder of the settings file (default: XDG config folder)");
  cli.add_option("--seed", cl.seed, "Seed of the game's random numbers (default: from the clock)");
  cli.add_option("--scene", cl.scene, "Scene to start in (default: the intro)");
  cli.add_option("--script", cl.script, "Automation script to run, one command per line ('-': standard input)");
  auto* widthOption = cli.add_option("--width", cl.width, "Window width in pixels")->check(CLI::Range(320, 7680));
  auto* heightOption = cli.add_option("--height", cl.height, "Window height in pixels")->check(CLI::Range(240, 4320));
  cli.add_flag("--fullscreen", cl.fullscreen, "Start in fullscreen (F11 toggles)");
  cli.add_option("--audio", cl.audio, "Sound output: default, null or wave (default: null when headless)")
      ->check(CLI::IsMember({"default", "null", "wave"}));
  cli.add_option("--audio-file", cl.audioFile, "With --audio wave: the file the mixed sound is written to");
  cli.add_option("--sounds-dir", cl.soundsDir, "Folder of the generated sound clips");
  cli.add_option("--game-data", cl.gameDataDir, "Folder of the authored catalogues (buses, texts, ...)");
  cli.add_flag("--bindings", cl.printBindings, "Print the keyboard, mouse and gamepad bindings and exit");
  cli.add_flag("--device-storage", cl.deviceStorage, "Save through the device's saved-game slot instead of the local file");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "vexaloria: " << e.what() << "\nRun 'vexaloria --help' for the options.\n";
    return 2;
  }

  if (cl.printBindings) {
    std::cout << vx::BindingsMarkdown();
    return 0;
  }
  if (!cl.dataDir.empty()) vx::Folders::SetDataFolder(cl.dataDir);
  if (!cl.configDir.empty()) vx::Folders::SetConfigFolder(cl.configDir);
  vx::Log::OpenFile(vx::Folders::DataFolder() / "vexaloria.log");
  // A run killed while saving leaves its temp file behind; nothing will ever finish it.
  for (const std::filesystem::path& folder : {vx::Folders::DataFolder(), vx::Folders::ConfigFolder()})
    if (const int removed = vx::RemoveStaleTempFiles(folder); removed > 0)
      vx::Log::Info("Removed ", removed, " temp file(s) of interrupted saves in ", folder.string());
  vx::Random::InitState(cl.seed >= 0
                            ? static_cast<uint64_t>(cl.seed)
                            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

  vx::AppConfig config;
  config.headless = cl.headless;
  config.width = cl.width;
  config.height = cl.height;
  config.fullscreen = cl.fullscreen;
  config.sizeGiven = widthOption->count() > 0 || heightOption->count() > 0;
  std::unique_ptr<vx::PlatformBackend> backend;
  if (cl.headless) backend = std::make_unique<vx::HeadlessBackend>();
  else backend = std::make_unique<vx::DesktopBackend>();
  vx::App app(std::move(backend), config);
  // Input and UI listen before the window opens, so its first events reach them.
  vx::UiSystem::EnsureInstalled();
  game::RegisterGame();
  std::string error;
  if (!app.Init(&error)) {
    std::cerr << "vexaloria: " << error << "\n";
    return 1;
  }

  std::string audioName = !cl.audio.empty() ? cl.audio : (cl.headless ? "null" : "default");
  vx::AudioDeviceOptions audioOptions{.driver = *vx::AudioDevice::ParseDriver(audioName),
                                      .waveFile = cl.audioFile.empty() ? vx::Folders::DataFolder() / "sound-out.wav"
                                                                       : std::filesystem::path(cl.audioFile)};
  vx::AudioDevice audio(audioOptions);
  if (!audio.IsAvailable()) vx::Log::Warning("No sound: ", audio.Error());
  if (!cl.soundsDir.empty()) game::SetSoundFolder(cl.soundsDir);
  if (!cl.gameDataDir.empty()) game::SetAuthoredDataFolder(cl.gameDataDir);
  game::Global::developmentEnvironment = !cl.deviceStorage;
  gRunningApp = &app;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  // Broken authored data stops the start here, with the file, entry and field named.
  if (!game::CreateRunLongObjects(&error)) {
    std::cerr << "vexaloria: cannot start: " << error << "\n";
    return 1;
  }
  std::string first = cl.scene.empty() ? game::DefaultFirstScene() : cl.scene;
  vx::SceneManager::LoadScene(first);

  int rc = 0;
  if (!cl.script.empty()) {
    vx::AutomationConsole console(app);
    app.Step();  // the first frame builds the first scene
    if (cl.script == "-") {
      console.Run(std::cin, std::cout);
    } else {
      std::ifstream file(cl.script);
      if (!file) {
        std::cerr << "vexaloria: cannot open script '" << cl.script << "'\n";
        rc = 2;
      } else {
        console.Run(file, std::cout);
      }
    }
  } else {
    rc = app.Run();
  }
  gRunningApp = nullptr;
  return rc;
}
