// vexaloria: the game binary. Checks the whole command line before anything opens, finds the
// game's files from its own location, opens the platform (a window, or none with --headless),
// registers the game and runs it — interactively or driven by a script.
#include <CLI/CLI.hpp>
#include <sys/utsname.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>

#include "VxVersion.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/App.h"
#include "engine/platform/AutomationConsole.h"
#include "engine/platform/DesktopBackend.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Folders.h"
#include "engine/ui/UiSystem.h"
#include "game/app/DesktopWindow.h"
#include "game/app/DeviceStorage.h"
#include "game/app/GameSetup.h"
#include "game/app/InstallLayout.h"
#include "engine/input/BindingRemap.h"
#include "engine/ui/Canvas.h"
#include "game/app/PlayerControls.h"
#include "game/frontend/DisplayOptions.h"
#include "game/route/TripRecording.h"
#include "game/route/TripReplay.h"
#include "game/scenes/FrontendScenes.h"
#include "game/scenes/RunLongObjects.h"
#include "game/shell/DisplaySettings.h"
#include "game/services/LocalGameServices.h"
#include "game/services/PlayCloudDataManager.h"
#include "game/services/SoundFolder.h"
#include "game/services/TextManager.h"
#include "game/state/Global.h"

namespace {

namespace fs = std::filesystem;

// Runs the program in a fixed order: parse and check the command line, find the data folders,
// build the app and register the scenes, open the platform, then set up log, sound, save services
// and the run-long objects. After that it loads the first scene or starts a replay, and either a
// script or the app's own loop drives the frames. Steps depend on earlier ones, such as folders
// before settings and registration before the scene check. Wrong arguments return 2 and failed
// starts return 1. This pointer is the link between the signal handler and the app in main.
vx::App* gRunningApp = nullptr;
// Only passes on a quit request, so the run ends through main's normal return and its destructors.
// The null test covers the time when no app is set.
extern "C" void OnSignal(int) {
  if (gRunningApp) gRunningApp->RequestQuit();
}

// Holds the raw options. An empty string or a seed of -1 means the option was not given, and main
// picks the real default later, because some defaults depend on other options, such as the sound
// driver on --headless.
struct CommandLine {
  bool headless = false;
  std::string dataDir, configDir, logDir, scene, script, replay;
  long long seed = -1;
  std::string audio, audioFile, soundsDir, gameDataDir;
  std::string logLevel = "info";
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool deviceStorage = false;
  bool printBindings = false;
  bool printVersion = false;
  bool dev = false;
};

// Shown below the option list by --help. The text is written by hand, so a change to the console
// commands, file locations or exit codes has to be repeated here.
constexpr const char* kFooter = R"(Console commands (one per line with --script; each answers one JSON line):
  wait SECONDS, frames N        advance the game (headless frames are 1/30 s)
  scene, load NAME              the active scene; load a scene and wait until it is active
  find PATH, list [PATH]        look up objects; PATH is a name or a /-separated path
  click PATH, toggle PATH on|off, slider PATH VALUE, type PATH TEXT, text PATH
                                use the controls as a player would; read a label
  key NAME down|up, axis NAME VALUE, tilt X
                                keys, named axes and the device tilt
  state, set FIELD VALUE        read every field of the game state; set one (JSON value)
  call NAME, prefs KEY          run a registered operation; read a stored setting
  gettext ID, lang N            a text in the current language; switch language (0 en, 1 de)
  screenshot FILE, quit         a PNG of the window (windowed runs); end the run

Files:
  $XDG_DATA_HOME/vexaloria-skyhopps/savegame.txt      the saved game (--data-dir)
  $XDG_DATA_HOME/vexaloria-skyhopps/cloud/            the game-services slot with --device-storage
                                                      (the setting "Cloud folder" moves it)
  $XDG_CONFIG_HOME/vexaloria-skyhopps/prefs.json      the settings (--config-dir)
  $XDG_STATE_HOME/vexaloria-skyhopps/vexaloria.log    the log, rotated at 1 MiB, three kept (--log-dir)
  PREFIX/share/vexaloria-skyhopps/                    catalogues, sounds and icon of an installed game

Exit status:
  0  the game ended normally
  1  the game could not start (no display, broken catalogues, files not found)
  2  a wrong command line, refused before anything opened)";

// "Linux 6.1.0 x86_64".
std::string Platform() {
  utsname u{};
  if (uname(&u) != 0) return "unknown platform";
  return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

// $XDG_STATE_HOME/vexaloria-skyhopps, else ~/.local/state/vexaloria-skyhopps.
fs::path DefaultLogFolder() {
  // Only an absolute XDG_STATE_HOME counts: /srv/state gives /srv/state/vexaloria-skyhopps, while
  // a relative value such as state is ignored and the home folder is used. With HOME unset or
  // empty, the log goes below /tmp.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
    return fs::path(state) / "vexaloria-skyhopps";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / ".local/state/vexaloria-skyhopps";
}

// Returns the exit status for a wrong command line, so a check in main can print its reason and
// leave in one statement.
int Refuse(const std::string& message) {
  std::cerr << "vexaloria: " << message << "\n";
  return 2;
}

std::string VersionText() {
  return std::string("vexaloria (Vexaloria Skyhopps) ") + VX_VERSION + " (git " + VX_GIT_DESCRIBE + ")\n";
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine cl;
  CLI::App cli{"Vexaloria Skyhopps - run an interplanetary bus company and drive its trips.", "vexaloria"};
  cli.footer(kFooter);
  cli.add_flag("--version", cl.printVersion, "Print the version and the git description and exit");
  cli.add_flag("--bindings", cl.printBindings, "Print the player's controls (keys, mouse, gamepad) and exit");
  cli.add_flag("--headless", cl.headless, "Run without window and sound card (tests, scripts)");
  cli.add_option("--data-dir", cl.dataDir, "Folder of the save file (default: $XDG_DATA_HOME/vexaloria-skyhopps)");
  cli.add_option("--config-dir", cl.configDir, "Folder of the settings file (default: $XDG_CONFIG_HOME/vexaloria-skyhopps)");
  cli.add_option("--log-dir", cl.logDir, "Folder of the log (default: $XDG_STATE_HOME/vexaloria-skyhopps)");
  cli.add_option("--log-level", cl.logLevel, "Lowest level written to the log: debug, info, warning, error or off")
      ->check(CLI::IsMember({"debug", "info", "warning", "error", "off"}));
  cli.add_option("--seed", cl.seed, "Seed of the game's random numbers (default: from the clock)");
  cli.add_option("--scene", cl.scene, "Scene to start in (default: the intro)");
  cli.add_option("--replay", cl.replay, "Play a saved trip replay (replays/trip-N.json in the data folder) and end at the title");
  cli.add_option("--script", cl.script, "Automation script to run, one command per line ('-': standard input)");
  // The option objects are kept because the values alone cannot show whether the player gave a
  // size: --width 1280 equals the default but still counts as given.
  auto* widthOption = cli.add_option("--width", cl.width, "Window width in pixels")->check(CLI::Range(320, 7680));
  auto* heightOption = cli.add_option("--height", cl.height, "Window height in pixels")->check(CLI::Range(240, 4320));
  cli.add_flag("--fullscreen", cl.fullscreen, "Start in fullscreen (F11 toggles)");
  cli.add_option("--audio", cl.audio, "Sound output: default, null or wave (default: null when headless)")
      ->check(CLI::IsMember({"default", "null", "wave"}));
  cli.add_option("--audio-file", cl.audioFile, "With --audio wave: the WAV file the mixed sound is written to");
  cli.add_option("--sounds-dir", cl.soundsDir, "Folder of the generated sound clips (default: the installed ones)")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--game-data", cl.gameDataDir, "Folder of the authored catalogues (default: the installed ones)")
      ->check(CLI::ExistingDirectory);
  cli.add_flag("--device-storage", cl.deviceStorage,
               "Save through the game services (on desktop: the slot in the cloud folder) instead of the local file");
  cli.add_flag("--dev", cl.dev, "Developer shortcuts: the direct-start menu on the title screen (test drives)");
  try {
    // The check and range rules of the options run inside parse, so an unknown log level or a
    // width of 100 is already rejected here. CallForHelp derives from ParseError and must be
    // caught first; otherwise --help would end as an error with status 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "vexaloria: " << e.what() << "\nRun 'vexaloria --help' for the options.\n";
    return 2;
  }

  // This and the bindings output return before the combination checks below, so --version together
  // with a lone --audio-file still prints the version and returns 0.
  if (cl.printVersion) {
    std::cout << VersionText();
    return 0;
  }
  if (cl.printBindings) {
    // The folder has to be set before the remapping is loaded, or the table would show the keys
    // from the default settings folder.
    if (!cl.configDir.empty()) vx::Folders::SetConfigFolder(cl.configDir);
    vx::BindingRemap::LoadIntoInput();  // the player's remapping, from the settings file
    std::cout << game::PlayerControlsMarkdown();
    return 0;
  }

  // Every argument is checked here, before a window or a file is opened.
  if (!cl.audioFile.empty() && cl.audio != "wave")
    return Refuse("--audio-file needs --audio wave: only the wave driver writes a file");
  if (cl.audio == "wave" && cl.audioFile.empty())
    return Refuse("--audio wave needs --audio-file FILE: the wave driver writes the mixed sound there and nowhere else");
  if (cl.deviceStorage) {
    if (std::string why = game::DeviceStorageUnavailableReason(); !why.empty()) return Refuse(why);
  }
  // A dash stands for standard input and has no file to test. The error_code overload keeps a bad
  // path from throwing, and the trial open also catches a file that exists but cannot be read; the
  // script itself is opened again when it runs.
  if (!cl.script.empty() && cl.script != "-") {
    std::error_code ec;
    if (!fs::is_regular_file(cl.script, ec) || !std::ifstream(cl.script))
      return Refuse("cannot open script '" + cl.script + "'");
  }
  // Read early so that an unreadable recording is refused before the window opens, then kept until
  // the catalogues are loaded and it can be played.
  std::optional<game::TripRecording> replay;
  if (!cl.replay.empty()) {
    if (!cl.scene.empty()) return Refuse("--replay and --scene both name the first scene: give one of them");
    std::string why;
    replay = game::TripRecording::Load(cl.replay, &why);
    if (!replay) return Refuse("cannot play replay '" + cl.replay + "': " + why);
  }
  const auto logLevel = vx::Log::ParseLevel(cl.logLevel);
  vx::Log::SetLevel(logLevel.value_or(vx::LogLevel::Info));
  vx::Log::HoldUntilOpen();

  std::string error;
  const auto layout = game::InstallLayout::Find(game::InstallLayout::RunningExecutable(argv[0]), &error);
  // A missing layout is fatal only when a folder still has to come from it. With both --game-data
  // and --sounds-dir given, the game starts without one.
  if (!layout && (cl.gameDataDir.empty() || cl.soundsDir.empty())) {
    std::cerr << "vexaloria: " << error << "\n";
    return 1;
  }
  // Here and in the next statement, layout is dereferenced only when that folder's option is
  // empty, and the check above has then made sure that a layout exists. Changing that condition
  // means checking both lines again.
  game::SetAuthoredDataFolder(!cl.gameDataDir.empty() ? fs::path(cl.gameDataDir) : layout->authoredData);
  game::SetSoundFolder(!cl.soundsDir.empty() ? fs::path(cl.soundsDir) : layout->sounds);

  vx::AppConfig config;
  config.headless = cl.headless;
  config.width = cl.width;
  config.height = cl.height;
  config.fullscreen = cl.fullscreen;
  // One of the two options is enough: --width 1600 alone gives 1600 by 720 and counts as a chosen
  // size.
  config.sizeGiven = widthOption->count() > 0 || heightOption->count() > 0;
  std::unique_ptr<vx::PlatformBackend> backend;
  if (cl.headless) backend = std::make_unique<vx::HeadlessBackend>();
  else backend = std::make_unique<vx::DesktopBackend>();
  // The app takes ownership of the backend, and the local pointer is empty afterwards. It is built
  // before the UI hook and the registrations because both need the runtime; the window opens
  // later, in Init.
  vx::App app(std::move(backend), config);
  // Input and UI listen before the window opens, so its first events reach them.
  vx::UiSystem::EnsureInstalled();
  game::RegisterGame();
  // Scene names exist only after RegisterGame, so this check cannot stand with the earlier ones.
  // It still comes before Init, so a mistyped name opens no window.
  if (!cl.scene.empty() && !vx::SceneManager::HasScene(cl.scene)) {
    std::vector<std::string> names = app.runtime().scenes().Names();
    std::sort(names.begin(), names.end());
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
    return Refuse("unknown scene '" + cl.scene + "'; the scenes are: " + list);
  }

  // Both folders are set before the first read of stored settings and before the cleanup below, so
  // that neither touches the default folders when others were given.
  if (!cl.dataDir.empty()) vx::Folders::SetDataFolder(cl.dataDir);
  if (!cl.configDir.empty()) vx::Folders::SetConfigFolder(cl.configDir);
  vx::BindingRemap::LoadIntoInput();
  // A run killed while saving leaves its temp file behind; nothing will ever finish it.
  for (const std::filesystem::path& folder : {vx::Folders::DataFolder(), vx::Folders::ConfigFolder()})
    if (const int removed = vx::RemoveStaleTempFiles(folder); removed > 0)
      vx::Log::Info("Removed ", removed, " temp file(s) of interrupted saves in ", folder.string());
  game::DisplaySettings::Apply();  // the stored text size, before the first label is laid out
  // Seeds from 0 upwards are used as given, so --seed 0 is a real seed. A negative number counts
  // as not given and the clock is used.
  vx::Random::InitState(cl.seed >= 0
                            ? static_cast<uint64_t>(cl.seed)
                            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

  if (!app.Init(&error)) {
    std::cerr << "vexaloria: " << error << "\n";
    return 1;
  }
  // The interface scale as stored (read only: a broken settings file stays as it is); the window
  // took its mode and size at Init.
  vx::Canvas::SetUserScale(game::DisplayOptions::StoredUiScale());
  const fs::path logFolder = cl.logDir.empty() ? DefaultLogFolder() : fs::path(cl.logDir);
  // Asked after Init because the name comes from the current GL context. A headless run has none,
  // and an empty answer is logged as unknown.
  std::string renderer = cl.headless ? "none (headless)" : game::CurrentGlRenderer();
  if (renderer.empty()) renderer = "unknown";
  const std::string header = std::string("Vexaloria Skyhopps ") + VX_VERSION + " (" + VX_GIT_DESCRIBE + ") on " +
                             Platform() + "; GL renderer: " + renderer +
                             "; files: " + (layout ? layout->origin : std::string("given on the command line")) +
                             "; game data: " + game::AuthoredDataFolder().string() +
                             "; sounds: " + game::SoundFolder().string() +
                             "; saves: " + vx::Folders::DataFolder().string() +
                             "; settings: " + vx::Folders::ConfigFolder().string() +
                             "; log: " + logFolder.string();
  // A log that cannot be opened is only a warning and the game goes on, as with a missing icon or
  // sound device below.
  if (!vx::Log::OpenFile(logFolder / "vexaloria.log", header))
    vx::Log::Warning("Cannot write the log file in ", logFolder.string());
  // The icon path comes only from the layout; --game-data and --sounds-dir do not name one, so a
  // run without a layout skips it.
  if (!cl.headless && layout) {
    if (!game::ApplyWindowIcon(layout->icon, &error)) vx::Log::Warning("No window icon: ", error);
  }

  // A given driver wins over the headless default: --headless alone gives null, while --headless
  // --audio wave still writes the mixed sound to its file.
  const std::string audioName = !cl.audio.empty() ? cl.audio : (cl.headless ? "null" : "default");
  // The result is dereferenced unchecked, which relies on the names allowed for --audio and the
  // two defaults here. A name added to that list must be known to ParseDriver too.
  vx::AudioDeviceOptions audioOptions{.driver = *vx::AudioDevice::ParseDriver(audioName),
                                      .waveFile = fs::path(cl.audioFile)};
  // Declared after app, so it is destroyed before it when main returns.
  vx::AudioDevice audio(audioOptions);
  if (!audio.IsAvailable()) vx::Log::Warning("No sound: ", audio.Error());
  // The local save file stays the default; --device-storage or the setting "Cloud saves" send
  // saves to the game services, on desktop the local ones (a folder a sync client may share).
  game::Global::developmentEnvironment = !(cl.deviceStorage || game::PlayCloudDataManager::CloudSavesChosen());
  game::PlayCloudDataManager::UseServices(std::make_shared<game::LocalGameServices>(
      game::LocalGameServices::Options{.cloudFolder = game::LocalGameServices::ChosenCloudFolder()}));
  game::SetDeveloperShortcuts(cl.dev);
  // Set before the handlers are installed, so a signal they receive finds the app.
  gRunningApp = &app;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  // This binary is the desktop build: its texts say "click" where a phone's say "tap".
  game::TextManager::desktopWording = true;
  // Broken authored data stops the start here, with the file, entry and field named.
  if (!game::CreateRunLongObjects(&error)) {
    std::cerr << "vexaloria: cannot start: " << error << "\n";
    return 1;
  }
  if (replay) {
    // The recording was read above; what only the catalogues can tell is checked here.
    if (!game::TripReplay::Play(std::move(*replay), &error)) return Refuse("cannot play replay '" + cl.replay + "': " + error);
  } else {
    // Without a script, the scene is loaded before Run starts; with one, the single Step below
    // lets the first command find a built scene.
    vx::SceneManager::LoadScene(cl.scene.empty() ? game::DefaultFirstScene() : cl.scene);
  }

  int rc = 0;
  if (!cl.script.empty()) {
    vx::AutomationConsole console(app);
    app.Step();  // the first frame builds the first scene
    if (cl.script == "-") {
      console.Run(std::cin, std::cout);
    } else {
      std::ifstream file(cl.script);
      // The earlier check closed its stream again, so the file may have gone since then; this case
      // ends with status 2 as well.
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
  // Cleared while app still exists, so a signal during its destruction finds null instead of an
  // object being torn down.
  gRunningApp = nullptr;
  return rc;
}
