// The software-update check of the maker's plug-ins: the request to the maker's site, the reading of
// its reply, the update dialog and the download through the user's browser. Requests run on the
// framework's workers; every callback here runs on the host's UI thread.
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/qorcoreAlert.h"
#include "core/qorcoreButton.h"
#include "core/qorcoreCallback.h"
#include "core/qorcoreDate.h"
#include "core/qorcoreIllustrator.h"
#include "core/qorcoreInternetGET.h"
#include "core/qorcoreSystem.h"
#include "tfBasePrefs.h"
#include "tfSite.h"
#include "tfText.h"

namespace tf {

namespace tfUpdate_detail {

using Handler = qor::core::__Callback<tfBasePrefs>;

const char upToDateText[] = "Your Junctate plugin is up to date.";
const char unsupportedText[] = "This version of Junctate is not currently supported.";
const char availableText[] = "An update to Junctate plugin is available.";
const char recommendText[] = "Update checks to this version of Junctate are recommended at least every 30 days.";
const char disableText[] =
    "Are you sure you want to disable this? Update checks to this version of Junctate are recommended at "
    "least every 30 days.";

bool isSpace(char c)
{
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The alert of a check whose transfer failed, shown only when the system's reason holds offlineText.
const char connectionFailedText[] = "Unable to establish internet connection to check for Junctate plugin update: ";
const char offlineText[] = "Internet appears to be offline.";

}  // namespace tfUpdate_detail

double versionNumber(const std::string& reply)
{
  const char* at = reply.data();
  const char* end = at + reply.size();
  while (at < end && tfUpdate_detail::isSpace(*at))
    ++at;
  // A sign of its own is taken as the C library takes it; from_chars knows only the minus.
  bool negative = false;
  if (at < end && (*at == '+' || *at == '-') && end - at > 1 && *(at + 1) != '+' && *(at + 1) != '-') {
    negative = *at == '-';
    ++at;
  }
  double value = 0.0;
  const auto [stop, error] = std::from_chars(at, end, value);
  if (stop == at)
    return 0.0;
  if (error == std::errc::result_out_of_range) {
    // Beyond a double's range: as large as a double gets, or as small, as the C library reads it.
    const std::string digits(at, stop);
    value = std::strtod(digits.c_str(), nullptr);
  }
  return negative ? -value : value;
}

int32_t clampCheckFrequency(double days)
{
  if (std::isnan(days) || days < 1.0)
    return 1;
  if (days > 180.0)
    return 180;
  return static_cast<int32_t>(days);
}

std::string tfBasePrefs::checkAddress()
{
  return siteAddress() + "check/currentversion.php?p=JNCT";
}

std::string tfBasePrefs::downloadAddress(bool beta, std::string* fileName)
{
  qor::core::Illustrator* host = qor::core::Illustrator::instance();
  const std::string name =
      std::string("Junctate") + "16" + "-" + formatReal(host ? host->majorVersion() : 0, 0) + "x" + "32" + ".zip";
  if (fileName)
    *fileName = name;
  return siteAddress() + "software/plugins/" + "win" + (beta ? "beta" : "") + "/" + name;
}

void tfBasePrefs::postStartup()
{
  buildUpdateDialog();
}

void tfBasePrefs::checkForUpdate(bool asked)
{
  using tfUpdate_detail::Handler;
  // One request at a time: a check asked for while another runs takes over its answer; one asked
  // for while the download runs is dropped.
  if (request) {
    if (requestIsCheck && asked)
      userAsked = true;
    return;
  }
  userAsked = asked;
  request = qor::core::newInternetGET(checkAddress(), Handler(this, &tfBasePrefs::onUpdateReply),
                                      Handler(this, &tfBasePrefs::onUpdateCheckFailed));
  requestIsCheck = true;
  if (request) {
    request->setLimits(requestSeconds, checkBytes);
    request->start();
  }
}

void tfBasePrefs::dropRequest()
{
  delete request;
  request = nullptr;
  requestIsCheck = false;
}

std::string tfBasePrefs::failureText()
{
  return "Software update check for Junctate plugin failed. Please check " + siteAddress() +
         " web site for a product update, then contact " + supportEmail + " if this problem persists.";
}

void tfBasePrefs::onUpdateReply()
{
  using namespace tfUpdate_detail;
  // An answer cut short or beyond a version number's size came over a failed transfer.
  if (request && request->errorNumber() != 0) {
    onUpdateCheckFailed();
    return;
  }
  const std::string response = request ? request->responseText() : std::string();
  const int status = request ? request->statusCode() : 0;
  dropRequest();
  // An error status is no answer, whatever its page says.
  if (response.empty() || status < 200 || status > 299) {
    onNoAnswer();
    return;
  }
  const double x = versionNumber(response);
  if (x > ownVersion) {
    updateMessage.setText(std::string("Junctate") + " update available: " + response);
  } else if (x <= ownVersion && userAsked) {
    updateMessage.setText(upToDateText);
  } else {
    userAsked = false;
    if (x == -1.0)
      qor::core::alert(unsupportedText);
    else if (x == 0.0)
      qor::core::alert(std::string("The plugin Junctate is not currently listed. Please contact ") + supportEmail +
                       ".");
    return;
  }
  showUpdateDialog();
  scheduleUpdateCheck();
  checkDue = false;
  userAsked = false;
}

void tfBasePrefs::onNoAnswer()
{
  if (userAsked)
    qor::core::alert(failureText());
  userAsked = false;
}

void tfBasePrefs::showUpdateDialog()
{
  setFrequencyFieldText(frequencyText);
  setAutoCheckBox(autoCheck);
  focusFrequencyField(autoCheck);
  updateDialog.show();
}

void tfBasePrefs::onUpdateCheckFailed()
{
  using namespace tfUpdate_detail;
  std::string message = connectionFailedText;
  if (request)
    message += request->errorMessage();
  dropRequest();
  if (userAsked && message.find(offlineText) != std::string::npos)
    qor::core::alert(message);
  userAsked = false;
}

void tfBasePrefs::scheduleUpdateCheck()
{
  checkFrequency = clampCheckFrequency(checkFrequency);
  dueDate = (qor::core::Date::current() + qor::core::Duration(checkFrequency)).format("Y-m-d");
  checkDue = false;
  save();
}

void tfBasePrefs::buildUpdateDialog()
{
  using tfUpdate_detail::Handler;
  updateDialog = qor::core::ModalDialog(std::string("Update ") + "Junctate", qor::core::Size(320, 200));
  frequencyText = formatReal(checkFrequency, 0);

  updateMessage.assignShared(qor::core::Label(qor::core::Point(20, 20), tfUpdate_detail::availableText, 270));
  updateMessage.setHeight(96);
  updateMessage.setBold(false);
  updateDialog.addWidget(updateMessage);

  buildSettingWidgets();

  qor::core::Button notNow(qor::core::Point(20, 164), "Not Now", 135);
  notNow.setStyle(10);
  notNow.setClickCallback(Handler(this, &tfBasePrefs::onNotNow));
  updateDialog.addWidget(notNow);

  qor::core::Button getUpdate(qor::core::Point(165, 164), "Get Update", 135);
  getUpdate.setStyle(20);
  getUpdate.setClickCallback(Handler(this, &tfBasePrefs::onGetUpdate));
  updateDialog.addWidget(getUpdate);
}

void tfBasePrefs::onAutoCheckToggled()
{
  autoCheck = autoCheckBoxOn();
  enableFrequencyField(autoCheck);
  focusFrequencyField(autoCheck);
  if (!autoCheck)
    qor::core::alert(tfUpdate_detail::disableText);
}

// The dialog's settings: a frequency above 30 days is allowed after a word of advice. The days are the
// host's reading of the field truncated (an empty field or one that is no number reads 0), kept within
// 1..180.
void tfBasePrefs::readDialogSettings()
{
  const double days = textToNumber(frequencyFieldText());
  if (days > 30.0)
    qor::core::alert(tfUpdate_detail::recommendText);
  checkFrequency = clampCheckFrequency(days);
  autoCheck = autoCheckBoxOn();
  scheduleUpdateCheck();
}

void tfBasePrefs::onNotNow()
{
  readDialogSettings();
  save();
  updateDialog.dismiss();
}

void tfBasePrefs::onGetUpdate()
{
  readDialogSettings();
  updateDialog.dismiss();
  save();
  const bool beta = (qor::core::currentModifierKeys() & 2) != 0;
  downloadUrl = downloadAddress(beta, &downloadName);
  downloadUpdate();
}

void tfBasePrefs::downloadUpdate()
{
  using tfUpdate_detail::Handler;
  // A check still running gives way: the user's download matters more than its answer.
  if (request)
    dropRequest();
  request = qor::core::newInternetGET(downloadUrl, Handler(this, &tfBasePrefs::onDownloadReply),
                                      Handler(this, &tfBasePrefs::onDownloadFailed));
  if (!request) {
    openDownload();
    return;
  }
  request->setLimits(requestSeconds, downloadBytes);
  request->start();
}

void tfBasePrefs::openDownload()
{
  if (qor::core::Illustrator* host = qor::core::Illustrator::instance())
    host->openURL(downloadUrl);
}

void tfBasePrefs::onDownloadReply()
{
  dropRequest();
  openDownload();
}

void tfBasePrefs::onDownloadFailed()
{
  dropRequest();
  openDownload();
}

void tfBasePrefs::filterFrequencyField()
{
  if (takesKeystroke(lastTypedText(), false))
    frequencyText = frequencyFieldText();
  else
    setFrequencyFieldText(frequencyText);
}

void tfBasePrefs::onFrequencyCommit()
{
  focusFrequencyField(false);
}

}  // namespace tf
