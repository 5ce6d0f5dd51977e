// SPDX-License-Identifier: GPL-3.0-or-later
// The smallest X session manager the end-to-end tests need: it takes one client, answers its
// registration with the usual first SaveYourself and, on SIGUSR1, ends the session as a logout
// does: SaveYourself (both kinds, shut-down, no interaction), then Die once the client is done.
//
//   trivo_test_session_manager READY-FILE REGISTERED-FILE
//
// READY-FILE gets the address for SESSION_MANAGER once the manager listens; REGISTERED-FILE is
// made once the client has registered and saved the first time. Ends when the client has gone.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <sys/select.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Answers one X client from a single select loop, where IceProcessMessages turns what the client
// sends into calls of the functions NewClient has installed. Those functions and the loop share
// only the flags and pointers declared here. The signal handler sets gLogout and the loop does the
// sending. SaveYourselfDone serves both the first save and the logout save, and gShuttingDown
// tells it which of the two has just finished.
volatile sig_atomic_t gLogout = 0;
// Only stores a flag, because the ICE and SM calls may not be made from a signal handler.
extern "C" void OnLogout(int) { gLogout = 1; }

const char* gRegisteredFile = nullptr;
// Null until NewClient runs; a logout signalled before that stays pending in gLogout.
SmsConn gClient = nullptr;
bool gShuttingDown = false;
// Ends the main loop. After CloseConnection has set it, gClient points to a connection already
// cleaned up and must not be used.
bool gClosed = false;

// A file that can't be opened is passed over silently, so whoever waits for it sees only that it
// never appears.
void Touch(const char* path, const char* text) {
    FILE* file = std::fopen(path, "w");
    if (file == nullptr) return;
    std::fputs(text, file);
    std::fclose(file);
}

// The client gets a fresh ID whatever earlier one it offers. The reply has to go out before the
// first SaveYourself, since it is what completes the registration.
Status RegisterClient(SmsConn conn, SmPointer, char*) {
    char* id = SmsGenerateClientID(conn);
    SmsRegisterClientReply(conn, id);
    std::free(id);
    // What every manager sends a new client: a first save of its state only.
    SmsSaveYourself(conn, SmSaveLocal, False, SmInteractStyleNone, False);
    return 1;
}

// Runs once per finished save. With gShuttingDown false it reports the registration through the
// file; with it true the client has saved for the logout and is told to die.
void SaveYourselfDone(SmsConn conn, SmPointer, Bool) {
    if (gShuttingDown) {
        std::fprintf(stderr, "session manager: Die\n");
        SmsDie(conn);
    } else if (gRegisteredFile != nullptr) {
        Touch(gRegisteredFile, "registered\n");
    }
}

// Granted at once: with a single client there is no queue for the user's attention.
void InteractRequest(SmsConn conn, SmPointer, int) { SmsInteract(conn); }
void InteractDone(SmsConn, SmPointer, Bool) {}
void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
// Phase 2 normally waits until the other clients have saved; here there are none, so it starts
// immediately.
void SaveYourselfPhase2Request(SmsConn conn, SmPointer) { SmsSaveYourselfPhase2(conn); }
// The reasons belong to this callback, which has to free them, and SmsCleanUp releases conn
// itself.
void CloseConnection(SmsConn conn, SmPointer, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    SmsCleanUp(conn);
    gClosed = true;
}
// The callback owns each property and the array holding them. Nothing is stored, which is why
// GetProperties answers with an empty list.
void SetProperties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i) SmFreeProperty(properties[i]);
    std::free(properties);
}
void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i) std::free(names[i]);
    std::free(names);
}
void GetProperties(SmsConn conn, SmPointer) { SmsReturnProperties(conn, 0, nullptr); }

// Called by SMlib when a client opens the session protocol. Each callback filled in below needs
// its bit in the mask, so a new one must be added in both places. Returning 1 accepts the client.
Status NewClient(SmsConn conn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
    gClient = conn;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    callbacks->register_client.callback = RegisterClient;
    callbacks->interact_request.callback = InteractRequest;
    callbacks->interact_done.callback = InteractDone;
    callbacks->save_yourself_request.callback = SaveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = SaveYourselfDone;
    callbacks->close_connection.callback = CloseConnection;
    callbacks->set_properties.callback = SetProperties;
    callbacks->delete_properties.callback = DeleteProperties;
    callbacks->get_properties.callback = GetProperties;
    return 1;
}

// Local connections only, and no authentication to set up.
Bool AnyLocalHost(char*) { return True; }

}  // namespace

// Exits with 2 for wrong arguments, 1 when setup or select fails, and 0 once the client has gone,
// whether it closed properly or its connection broke.
int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s READY-FILE REGISTERED-FILE\n", argv[0]);
        return 2;
    }
    gRegisteredFile = argv[2];
    struct sigaction action {};
    action.sa_handler = OnLogout;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, nullptr);

    char error[256] = {};
    // Comes before listening, so that the session protocol and NewClient are known to the ICE
    // library when the first connection arrives.
    if (!SmsInitialize("trivo-test", "1", NewClient, nullptr, AnyLocalHost, sizeof error, error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    int listenCount = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&listenCount, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    for (int i = 0; i < listenCount; ++i) IceSetHostBasedAuthProc(listeners[i], AnyLocalHost);
    // One string naming all the listeners. It is written out only now that they are open, so a
    // reader can connect as soon as it has the address.
    char* address = IceComposeNetworkIdList(listenCount, listeners);
    Touch(argv[1], address);
    std::free(address);

    IceConn client = nullptr;
    // gLogout is never reset, so this keeps the logout to one SaveYourself however many signals
    // come.
    bool logoutSent = false;
    while (!gClosed) {
        if (gLogout != 0 && !logoutSent && gClient != nullptr) {
            logoutSent = true;
            gShuttingDown = true;
            std::fprintf(stderr, "session manager: SaveYourself for a logout\n");
            SmsSaveYourself(gClient, SmSaveBoth, True, SmInteractStyleNone, False);
        }
        // Built anew on each pass, because select overwrites the set with the descriptors that are
        // ready.
        fd_set readable;
        FD_ZERO(&readable);
        int highest = -1;
        for (int i = 0; i < listenCount; ++i) {
            const int fd = IceGetListenConnectionNumber(listeners[i]);
            FD_SET(fd, &readable);
            if (fd > highest) highest = fd;
        }
        if (client != nullptr) {
            const int fd = IceConnectionNumber(client);
            FD_SET(fd, &readable);
            if (fd > highest) highest = fd;
        }
        if (select(highest + 1, &readable, nullptr, nullptr, nullptr) < 0) {
            // A signal interrupts select; going round again brings the loop to the gLogout check
            // above.
            if (errno == EINTR) continue;
            return 1;
        }
        for (int i = 0; i < listenCount; ++i) {
            if (!FD_ISSET(IceGetListenConnectionNumber(listeners[i]), &readable)) continue;
            IceAcceptStatus status;
            IceConn accepted = IceAcceptConnection(listeners[i], &status);
            // The first connection becomes the client and later ones don't replace it. Its
            // descriptor was not in the set given to select, so its messages are read on the next
            // pass at the earliest.
            if (accepted != nullptr && client == nullptr) client = accepted;
        }
        if (client != nullptr && FD_ISSET(IceConnectionNumber(client), &readable)) {
            // The callbacks run inside this call. An I/O error means the client vanished without a
            // CloseConnection, so gClosed would never be set and the loop has to be left here.
            if (IceProcessMessages(client, nullptr, nullptr) == IceProcessMessagesIOError) {
                IceCloseConnection(client);
                break;
            }
        }
    }
    IceFreeListenObjs(listenCount, listeners);
    return 0;
}
