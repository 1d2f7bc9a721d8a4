// The logos a project can carry: the wizard offers them, the work bar shows the chosen one.
#pragma once

#include <string>
#include <vector>

namespace quill::office {

// As sprite names, in the order a project's logo number counts them.
inline const std::vector<std::string>& CompanyLogos() {
    static const std::vector<std::string> logos = {"project/logo_0", "project/logo_1",
                                                   "project/logo_2", "project/logo_3",
                                                   "project/logo_4", "project/logo_5"};
    return logos;
}

}  // namespace quill::office
