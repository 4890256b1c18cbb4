#include "tfBasePrefs.h"

#include <chrono>
#include <limits>
#include <thread>

#include "core/qorcoreAlert.h"
#include "core/qorcoreDate.h"
#include "core/qorcoreFilePaths.h"
#include "core/qorcoreInternetGET.h"

namespace tf {

namespace tfBasePrefs_detail {

std::string today()
{
  return qor::core::Date::current().format("Y-m-d");
}

int32_t toInt32(int64_t value)
{
  if (value < std::numeric_limits<int32_t>::min())
    return std::numeric_limits<int32_t>::min();
  if (value > std::numeric_limits<int32_t>::max())
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

}  // namespace tfBasePrefs_detail

const char tfBasePrefs::folderName[] = "Tessfold";
const char tfBasePrefs::productFolderName[] = "Junctate 16";
const char tfBasePrefs::fileName[] = "Preferences";
const char tfBasePrefs::welcomeText[] =
    "Welcome to Junctate! \n\nPlugin successfully installed. Click the title image in the plugin's About Box "
    "to visit the web site for support.";
const char tfBasePrefs::createFolderError[] =
    "There was an error creating the preferences directory. Please report this as a bug.";
const char tfBasePrefs::verifyFolderError[] =
    "There was an error verifying the preferences location. Please report this as a bug.";
const char tfBasePrefs::loadError[] = "There was an error loading the preferences file. Please report this as a bug.";

tfBasePrefs::tfBasePrefs() = default;

// A request still there is let go: its callbacks no longer run. Its worker runs this module's code, which
// the host unloads right after shutdown. Pre-shutdown has stopped the worker and waited for it to end, so
// normally nothing is left to wait for; a worker still running (no pre-shutdown came) has its transfer
// cancelled with the handle and is given moments to leave the module's code.
tfBasePrefs::~tfBasePrefs()
{
  if (request && request->isRunning()) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (request->isRunning() && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  delete request;
}

void tfBasePrefs::setDefaults()
{
  checkFrequency = 30;
  dueDate = tfBasePrefs_detail::today();
  checkDue = qor::core::Date::current() >= qor::core::Date(dueDate);
  userAsked = false;
  checkStarted = false;
}

void tfBasePrefs::loadPreferences()
{
  newFile = false;
  const std::string base = qor::core::localAppDataPath(folderName, true);
  // A file in the folder's place is no folder: the product folder and the file could never be made in it.
  if (base.empty() || !qor::core::folderExists(base)) {
    const std::string reason = qor::core::pathExists(base) ? "it is a file, not a folder" : qor::core::lastFileErrorText();
    runWithoutFile("the folder " + (base.empty() ? std::string(folderName) + " in the local application data" : base) +
                   " cannot be used" + (reason.empty() ? "" : " (" + reason + ")"));
    return;
  }
  const std::string folder = base + "\\" + productFolderName;
  if (!qor::core::folderExists(folder) && !qor::core::createFolder(folder, 511))
    qor::core::alert(createFolderError);
  // The alerts said what went wrong; the run goes on with the keys' defaults.
  if (!qor::core::folderExists(folder)) {
    qor::core::alert(verifyFolderError);
    runWithoutFile(std::string());
    return;
  }
  filePath = folder + "\\" + fileName;
  newFile = !qor::core::pathExists(filePath);
  if (!loadOrCreate()) {
    qor::core::alert(loadError);
    runWithoutFile(std::string());
    return;
  }
  if (newFile)
    showWelcome();
  // Read before an unreadable file is told of, so that the notice can name the options now in force.
  readKeys();
  if (!acceptUnreadableFile(preferences, true))
    return;
  save();
}

void tfBasePrefs::runWithoutFile(const std::string& why)
{
  filePath.clear();
  qor::core::Preferences::loadInto(std::string(), preferences);
  readKeys();
  if (why.empty())
    return;
  const std::string options = optionsInForce();
  qor::core::alert("Junctate cannot keep its settings: " + why + ". " +
                   (options.empty() ? std::string("It runs on its defaults") : "It runs on its default options (" + options + ")") +
                   ", and changes to them last only until the host quits.");
}

bool tfBasePrefs::acceptUnreadableFile(qor::core::Preferences& document, bool atLoad)
{
  std::string aside, reason;
  if (!document.loadedUnreadableFile(aside, reason))
    return true;
  const std::string options = optionsInForce();
  const std::string inForce = options.empty() ? std::string(atLoad ? "its defaults" : "the options in force")
                              : atLoad          ? "its default options (" + options + ")"
                                                : "the options in force (" + options + ")";
  if (!aside.empty()) {
    qor::core::alert("The preferences file " + filePath + " could not be read. It was set aside as " + aside +
                     ", and Junctate runs on " + inForce + ".");
    return true;
  }
  qor::core::alert("The preferences file " + filePath + " could not be read, nor set aside" +
                   (reason.empty() ? std::string() : " (" + reason + ")") + ", so Junctate leaves it as it is. It runs on " +
                   inForce + ", and changes to them last only until the host quits.");
  filePath.clear();
  return false;
}

void tfBasePrefs::storedPrefs(std::vector<qor::core::PrefData*>& out)
{
  out.push_back(&dueDatePref);
  out.push_back(&frequencyPref);
  out.push_back(&autoCheckPref);
}

std::string tfBasePrefs::optionsInForce() const
{
  return std::string();
}

void tfBasePrefs::rememberStored()
{
  std::vector<qor::core::PrefData*> prefs;
  storedPrefs(prefs);
  for (qor::core::PrefData* pref : prefs)
    storedTexts[pref->key()] = pref->toJSON();
}

bool tfBasePrefs::StoredValue::capture(const qor::core::PrefData& pref)
{
  if (auto* number = dynamic_cast<const qor::core::NumberPref*>(&pref)) {
    kind = Number;
    integer = pref.toJSON().find_first_of(".eE") == std::string::npos;
    integerValue = number->int64Value();
    realValue = number->doubleValue();
  } else if (auto* flag = dynamic_cast<const qor::core::BoolPref*>(&pref)) {
    kind = Bool;
    boolValue = flag->boolValue();
  } else if (auto* text = dynamic_cast<const qor::core::StringPref*>(&pref)) {
    kind = String;
    stringValue = text->stringValue();
  } else {
    return false;
  }
  return true;
}

void tfBasePrefs::StoredValue::applyTo(qor::core::PrefData& pref) const
{
  if (auto* number = dynamic_cast<qor::core::NumberPref*>(&pref); number && kind == Number)
    integer ? number->setInt64(integerValue) : number->setDouble(realValue);
  else if (auto* flag = dynamic_cast<qor::core::BoolPref*>(&pref); flag && kind == Bool)
    flag->setBool(boolValue);
  else if (auto* text = dynamic_cast<qor::core::StringPref*>(&pref); text && kind == String)
    text->setString(stringValue);
}

void tfBasePrefs::keepChangesOfOthers()
{
  if (!qor::core::pathExists(filePath))
    return;
  qor::core::Preferences onDisk;
  if (!qor::core::Preferences::loadInto(filePath, onDisk) || !acceptUnreadableFile(onDisk, false))
    return;
  const int64_t theirCount = onDisk.saveCount();
  if (theirCount == preferences.saveCount())
    return;
  std::vector<qor::core::PrefData*> prefs;
  storedPrefs(prefs);
  for (qor::core::PrefData* pref : prefs) {
    const auto known = storedTexts.find(pref->key());
    if (known == storedTexts.end() || known->second != pref->toJSON())
      continue;  // changed here since: this process's change is the latest
    std::unique_ptr<qor::core::PrefData> theirs;
    StoredValue value;
    if (onDisk.getPref(pref->key(), theirs) && theirs && theirs->dataType() == pref->dataType() &&
        value.capture(*theirs))
      othersValues[pref->key()] = value;
  }
  // The counter goes on from the higher of the two.
  if (theirCount > preferences.saveCount()) {
    qor::core::NumberPref counter;
    if (preferences.getOrCreateNumber("SaveCount", int64_t(0), counter))
      counter.setInt64(theirCount);
  }
}

void tfBasePrefs::preShutdown()
{
  save();
  updateDialog.destroy();
}

// A value is taken only when its key could be read or created: a document that never loaded keeps
// the defaults instead of reading every handle as 0.
void tfBasePrefs::readKeys()
{
  if (preferences.getOrCreateString("vCheckDue", tfBasePrefs_detail::today(), dueDatePref))
    dueDate = dueDatePref.stringValue();
  if (preferences.getOrCreateNumber("vCheckFreq", int64_t(30), frequencyPref))
    checkFrequency = tfBasePrefs_detail::toInt32(frequencyPref.int64Value());
  if (preferences.getOrCreateBool("autoVCheck", true, autoCheckPref))
    autoCheck = autoCheckPref.boolValue();
  checkDue = qor::core::Date::current() >= qor::core::Date(dueDate);
}

void tfBasePrefs::writeKeys()
{
  dueDatePref.setString(dueDate);
  frequencyPref.setInt64(checkFrequency);
  autoCheckPref.setBool(autoCheck);
  if (filePath.empty())
    return;
  if (storedTexts.empty())
    rememberStored();
  // The values this process changed since it last read or wrote them are its own to write; the others
  // keep what another process saved for them.
  std::vector<qor::core::PrefData*> prefs;
  storedPrefs(prefs);
  std::map<std::string, std::string> changed;
  for (qor::core::PrefData* pref : prefs)
    if (storedTexts[pref->key()] != pref->toJSON()) {
      changed[pref->key()] = pref->toJSON();
      othersValues.erase(pref->key());
    }
  keepChangesOfOthers();
  if (filePath.empty())
    return;
  for (qor::core::PrefData* pref : prefs)
    if (auto other = othersValues.find(pref->key()); other != othersValues.end())
      other->second.applyTo(*pref);
  if (preferences.save(filePath)) {
    for (const auto& [key, text] : changed)
      storedTexts[key] = text;
    saveProblem.clear();
    return;
  }
  const std::string reason = qor::core::lastFileErrorText();
  const std::string options = optionsInForce();
  // Said again only when there is something new to say: another reason, or other options now lost.
  if (reason + options == saveProblem)
    return;
  saveProblem = reason + options;
  qor::core::alert("Junctate could not save its settings in " + filePath + " (" +
                   (reason.empty() ? std::string("unknown reason") : reason) + "). " +
                   (options.empty() ? std::string("They") : "The options in force (" + options + ")") +
                   " last only until the host quits.");
}

bool tfBasePrefs::loadOrCreate()
{
  if (preferences.isEmpty())
    return qor::core::Preferences::loadInto(filePath, preferences);
  return preferences.load(filePath);
}

void tfBasePrefs::save()
{
  writeKeys();
}

void tfBasePrefs::showWelcome()
{
  qor::core::alert(welcomeText);
}

}  // namespace tf
