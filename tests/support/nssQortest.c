/* A name-service source of the tests' own, "qortest": it answers look-ups of one group, named by the
   environment (QORTEST_GROUP=NAME:NUMBER:MEMBER), and lists nothing, as a directory source does with its
   listing turned off. A test's name-service configuration in a mount namespace of its own names it. */
#include <errno.h>
#include <grp.h>
#include <nss.h>
#include <stdlib.h>
#include <string.h>

/* The group the environment names, laid out in buffer: NSS_STATUS_SUCCESS, or why not. */
static enum nss_status theGroup(const char* name, gid_t gid, int byName, struct group* result, char* buffer,
                                size_t length, int* errnop)
{
  const char* given = getenv("QORTEST_GROUP");
  const char* colon = given ? strchr(given, ':') : NULL;
  const char* second = colon ? strchr(colon + 1, ':') : NULL;
  if (!second)
    return NSS_STATUS_NOTFOUND;
  const size_t nameLength = (size_t)(colon - given);
  const gid_t number = (gid_t)strtoul(colon + 1, NULL, 10);
  if (byName ? (strlen(name) != nameLength || strncmp(name, given, nameLength) != 0) : gid != number)
    return NSS_STATUS_NOTFOUND;
  const char* member = second + 1;
  const size_t memberLength = strlen(member);
  const size_t needed = 2 * sizeof(char*) + nameLength + 1 + memberLength + 1 + 2;
  if (length < needed) {
    *errnop = ERANGE;
    return NSS_STATUS_TRYAGAIN;
  }
  char** members = (char**)(void*)buffer;
  char* text = buffer + 2 * sizeof(char*);
  memcpy(text, given, nameLength);
  text[nameLength] = '\0';
  result->gr_name = text;
  text += nameLength + 1;
  memcpy(text, member, memberLength + 1);
  members[0] = text;
  members[1] = NULL;
  text += memberLength + 1;
  strcpy(text, "x");
  result->gr_passwd = text;
  result->gr_gid = number;
  result->gr_mem = members;
  return NSS_STATUS_SUCCESS;
}

enum nss_status _nss_qortest_getgrgid_r(gid_t gid, struct group* result, char* buffer, size_t length,
                                        int* errnop)
{
  return theGroup(NULL, gid, 0, result, buffer, length, errnop);
}

enum nss_status _nss_qortest_getgrnam_r(const char* name, struct group* result, char* buffer, size_t length,
                                        int* errnop)
{
  return theGroup(name, 0, 1, result, buffer, length, errnop);
}

enum nss_status _nss_qortest_setgrent(int stayOpen)
{
  (void)stayOpen;
  return NSS_STATUS_SUCCESS;
}

enum nss_status _nss_qortest_endgrent(void)
{
  return NSS_STATUS_SUCCESS;
}

/* Lists nothing. */
enum nss_status _nss_qortest_getgrent_r(struct group* result, char* buffer, size_t length, int* errnop)
{
  (void)result;
  (void)buffer;
  (void)length;
  *errnop = ENOENT;
  return NSS_STATUS_NOTFOUND;
}
