// The maker's plug-in preference file: its folder under the user's local application data, the JSON
// document, and the update-check settings stored in it. Derived classes add their own keys.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/qorcoreBoolPref.h"
#include "core/qorcoreCheckbox.h"
#include "core/qorcoreLabel.h"
#include "core/qorcoreModalDialog.h"
#include "core/qorcoreNumberPref.h"
#include "core/qorcorePreferences.h"
#include "core/qorcoreStringPref.h"
#include "core/qorcoreTextField.h"

namespace qor {
namespace core {
class InternetGET;
}
}  // namespace qor

namespace tf {

// The number of the site's reply: leading white space skipped, the longest numeric prefix read (0 when
// the text does not start with a number).
double versionNumber(const std::string& reply);

// The days between update checks as stored: at least 1, at most 180 (NaN counts as 0).
int32_t clampCheckFrequency(double days);

class tfBasePrefs
{
public:
  tfBasePrefs();
  tfBasePrefs(const tfBasePrefs&) = delete;
  tfBasePrefs& operator=(const tfBasePrefs&) = delete;
  virtual ~tfBasePrefs();

  virtual void setDefaults();
  virtual void loadPreferences();
  virtual void postStartup();
  virtual void preShutdown();
  virtual void readKeys();
  virtual void writeKeys();
  virtual bool loadOrCreate();
  virtual void save();
  virtual void showWelcome();

  // The software-update check: asks the maker's site for the current release and, when it is newer
  // (or the user asked), shows the update dialog. One request runs at a time.
  void checkForUpdate(bool asked);
  void onUpdateReply();
  void onUpdateCheckFailed();
  // Moves the due date checkFrequency days past today and saves.
  void scheduleUpdateCheck();
  void buildUpdateDialog();
  void onAutoCheckToggled();
  void onNotNow();
  void onGetUpdate();
  void downloadUpdate();
  void onDownloadReply();
  void onDownloadFailed();
  void filterFrequencyField();
  void onFrequencyCommit();

  // The plug-in's own version as a number, and the check's address on the maker's site.
  static constexpr double ownVersion = 16.23;
  static std::string checkAddress();
  // The download address for the host's major version; beta adds "beta" to the folder.
  static std::string downloadAddress(bool beta, std::string* fileName = nullptr);

  static const char folderName[];
  static const char productFolderName[];
  static const char fileName[];
  static const char welcomeText[];
  static const char createFolderError[];
  static const char verifyFolderError[];
  static const char loadError[];

  bool newFile = false;
  bool checkStarted = false;
  qor::core::StringPref dueDatePref;
  qor::core::NumberPref frequencyPref;
  qor::core::BoolPref autoCheckPref;
  qor::core::Preferences preferences;
  std::string filePath;
  int32_t checkFrequency = 30;
  bool checkDue = false;
  bool autoCheck = true;
  std::string dueDate;

  qor::core::ModalDialog updateDialog;
  std::string frequencyText;
  qor::core::TextField frequencyField;
  qor::core::Label updateMessage;
  qor::core::Checkbox autoCheckBox;
  std::string downloadUrl;
  std::string downloadName;
  // Owned; null while no request runs.
  qor::core::InternetGET* request = nullptr;
  bool userAsked = false;

  // The alert of a check that got no usable answer.
  static std::string failureText();
  // Limits of the check's and the download's requests: the seconds each may take, and the bytes read
  // of a version number and of the download (only asked for before the browser fetches it).
  static constexpr double requestSeconds = 15;
  static constexpr std::size_t checkBytes = 4096;
  static constexpr std::size_t downloadBytes = 64 * 1024;

  // The preference values this object stores, and the options in force as the user reads them
  // ("distance 0.05, angle 120, ..."; "" when it has none).
  virtual void storedPrefs(std::vector<qor::core::PrefData*>& out);
  virtual std::string optionsInForce() const;

protected:
  // No usable file: the values are kept in a document of no file, which starts at the keys'
  // defaults; with a reason the user is told why and what is in force (none: an alert said so).
  void runWithoutFile(const std::string& why);
  // Says what the loader did with a file it could not read (at start-up, or found so at a later save);
  // false when the file must be left alone (it could not be set aside), which also stops every save.
  bool acceptUnreadableFile(qor::core::Preferences& document, bool atLoad);
  // Another process that saved the file since this one last did keeps the values this one has not
  // changed since: only this process's own changes are written over the file's.
  void keepChangesOfOthers();
  void rememberStored();

private:
  // The dialog's frequency field and automatic-check box.
  void buildSettingWidgets();
  std::string frequencyFieldText() const;
  void setFrequencyFieldText(const std::string& text);
  std::string lastTypedText() const;
  bool autoCheckBoxOn() const;
  void setAutoCheckBox(bool on);
  // On: the field is enabled and takes the focus; off: the focus goes back to the host.
  void focusFrequencyField(bool on);
  void enableFrequencyField(bool on);

  void readDialogSettings();
  void showUpdateDialog();
  // The check got no answer from the site: the failure alert when the user asked.
  void onNoAnswer();
  void openDownload();
  void dropRequest();
  bool requestIsCheck = false;
  // Each stored value as this process last read or wrote it, by key.
  std::map<std::string, std::string> storedTexts;
  // A value as another process saved it.
  struct StoredValue
  {
    enum Kind
    {
      Number,
      Bool,
      String
    } kind = Number;
    bool integer = false;
    int64_t integerValue = 0;
    double realValue = 0;
    bool boolValue = false;
    std::string stringValue;
    bool capture(const qor::core::PrefData& pref);
    void applyTo(qor::core::PrefData& pref) const;
  };
  // What other processes saved for the keys this one has not changed since it read them.
  std::map<std::string, StoredValue> othersValues;
  // The reason the last save failed, said once until a save succeeds or the reason changes.
  std::string saveProblem;
};

}  // namespace tf
