#pragma once
// The programme mode on the local server: the queue of the hall, rooms of up
// to seven seats formed from queued players and filled up with robots, and
// the elimination played in them. The first human of a room owns it (seat 1).
// A bout: every human on the stage reports ready, the selection starts, the
// owner picks a seat; the pair is announced to the whole room and, a moment
// later, decided: a robot always loses to a human, and between two humans the
// owner wins. The loser leaves the stage; when one player is left the
// programme is over. The owner leaving disbands the room.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class LocalGameServer;
class LocalWorld;

class LocalRooms {
public:
    static constexpr int kMaxSeats = 7;
    static constexpr int64_t kQueueWaitMs = 2000;  // wait for more players before robots fill the room
    static constexpr int64_t kBoutMs = 1500;       // from the pairing to the bout's result
    static constexpr int kRobotIdBase = 800001;
    static constexpr const char* kDisbandReason = "房主离开了房间，房间已解散";

    // Rooms of `seats` seats (2 to 7).
    LocalRooms(LocalGameServer& server, LocalWorld& world, int seats = 3);
    ~LocalRooms();
    LocalRooms(const LocalRooms&) = delete;
    LocalRooms& operator=(const LocalRooms&) = delete;

    // Serves the queue and room requests.
    void install();
    // A loading report of a room's bout (battleId, playerId): answered for the
    // room; false when the battle is not a room's.
    bool loading(int conn, int battleId, bool finished);
    // A connection that ended leaves its queue place and its room.
    void connectionClosed(int conn);

    // For tests.
    size_t queuedCount() const { return m_queue.size(); }
    int roomOf(int playerId) const;

private:
    struct Seat {
        int playerId = 0;
        int conn = -1;  // -1 for a robot
        std::string name, title;
        int level = 1, sex = 0, headIcon = 1;
        bool ready = false, shown = true;
    };
    struct Room;
    struct Queued {
        int conn;
        int playerId;
    };
    void formGroup();
    void openRoom(const std::vector<Queued>& humans);
    void sendRoom(const Room& r, bool entering = false);
    // A record to every human seat still connected.
    template <class R>
    void toHumans(const Room& r, const R& record);
    void maybeStart(Room& r);
    void pair(Room& r, int seat);
    void decide(int roomId);
    void leave(int conn, int playerId, bool quitting);
    Room* roomOfConn(int conn, int roomId);
    std::string robotName(int n) const;

    LocalGameServer& m_server;
    LocalWorld& m_world;
    int m_seats;
    std::deque<Queued> m_queue;
    int m_queueTimer = 0;
    int m_nextGroup = 1, m_nextRoom = 501, m_nextBattle = 70001, m_nextRobot = kRobotIdBase;
    // Groups waiting for their members' agreement: members and who agreed.
    struct Group {
        std::vector<Queued> members;
        std::vector<int> agreed;
    };
    std::map<int, Group> m_groups;
    std::map<int, std::unique_ptr<Room>> m_rooms;
};
