// What must know while a box, a dialog, a pop-up menu or a nested message loop of the IDE is up:
// the shell's close gate, which holds a close of the IDE meanwhile (a close carried out inside one
// destroys what the box's caller returns into). UI thread only.
#pragma once

class 模态计数 {
public:
    virtual void 进入模态() = 0;
    virtual void 离开模态() = 0;

    // One span, for the life of the object; a null count counts nothing.
    class 区间 {
    public:
        explicit 区间(模态计数* 计数) : 计数_(计数) {
            if (计数_) 计数_->进入模态();
        }
        ~区间() {
            if (计数_) 计数_->离开模态();
        }
        区间(const 区间&) = delete;
        区间& operator=(const 区间&) = delete;

    private:
        模态计数* 计数_;
    };

protected:
    ~模态计数() = default;
};
