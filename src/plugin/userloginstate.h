#pragma once

#include <QString>

// Who is signed in to the user account, written by the account button and read when plugins ask.
struct UserLoginState
{
    static inline bool isLoginState = false;
    static inline QString loginName;
    static inline QString loginImageUrl;
    static inline QString loginID;
};
