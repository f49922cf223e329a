// The order commands that wait for their turn, in the order they were given: a command that
// cannot run at once (sort mode up, a placement due, the lock held elsewhere) and every one
// given after it. Bounded, so a script that sends commands in a loop cannot grow it: a command
// beyond the bound is not taken, and the command line's sender is told so.
// No Windows header.
#ifndef KESTREL_COMMANDQUEUE_H
#define KESTREL_COMMANDQUEUE_H

#define COMMAND_QUEUE_MAX 8

class CCommandQueue
{
public:
    CCommandQueue() : m_nFirst(0), m_nCount(0) {}

    bool IsEmpty() const { return m_nCount == 0; }
    int Count() const { return m_nCount; }
    // false when COMMAND_QUEUE_MAX commands wait already; nothing changes then.
    bool Push(int nCommand)
    {
        if (m_nCount >= COMMAND_QUEUE_MAX)
            return false;
        m_anCommands[(m_nFirst + m_nCount) % COMMAND_QUEUE_MAX] = nCommand;
        m_nCount++;
        return true;
    }
    // The command whose turn it is; 0 when none waits.
    int Front() const { return m_nCount > 0 ? m_anCommands[m_nFirst] : 0; }
    void Pop()
    {
        if (m_nCount == 0)
            return;
        m_nFirst = (m_nFirst + 1) % COMMAND_QUEUE_MAX;
        m_nCount--;
    }
    void Clear() { m_nFirst = m_nCount = 0; }

private:
    int m_anCommands[COMMAND_QUEUE_MAX];
    int m_nFirst;
    int m_nCount;
};

#endif
