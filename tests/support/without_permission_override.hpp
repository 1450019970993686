#pragma once
// The calling thread without CAP_DAC_OVERRIDE, the right by which root writes into folders
// and files whatever their permissions say, for as long as the object lives: a folder of
// mode 0500 then refuses root's writes as it refuses anyone's. The right stays permitted
// and is taken up again at the end. Capabilities belong to threads, and the game writes its
// files on the thread that steps it.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

namespace testing_support {

class WithoutPermissionOverride {
public:
    WithoutPermissionOverride() {
        std::array<__user_cap_data_struct, 2> caps{};
        if (!get(caps)) return;
        if ((caps[0].effective & overrideBit) == 0) {
            given_ = true; // nothing to give up
            return;
        }
        caps[0].effective &= ~overrideBit;
        if (!set(caps)) return;
        given_ = true;
        taken_ = true;
    }
    ~WithoutPermissionOverride() {
        std::array<__user_cap_data_struct, 2> caps{};
        if (!taken_ || !get(caps)) return;
        caps[0].effective |= overrideBit;
        set(caps);
    }
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

    /// Whether permissions bind this thread now; else why not.
    [[nodiscard]] bool given() const { return given_; }
    [[nodiscard]] const std::string& why() const { return why_; }

private:
    static constexpr __u32 overrideBit = 1u << CAP_DAC_OVERRIDE;

    bool get(std::array<__user_cap_data_struct, 2>& caps) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capget, &header, caps.data()) == 0) return true;
        why_ = std::string("capget: ") + std::strerror(errno);
        return false;
    }
    bool set(std::array<__user_cap_data_struct, 2>& caps) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capset, &header, caps.data()) == 0) return true;
        why_ = std::string("capset: ") + std::strerror(errno);
        return false;
    }

    bool given_ = false;
    bool taken_ = false;
    std::string why_;
};

} // namespace testing_support
