#include "Features/Palette/Answers/HttpStatus.h"

namespace Features::Palette {

namespace {

struct HttpStatusRow {
    int code;
    const char* phrase;
    const char* meaning;
};

// clang-format off
constexpr HttpStatusRow httpStatusRows[] = {
    {100, "Continue", "The headers were accepted, so the client should send the body"},
    {101, "Switching Protocols", "The server switches to the protocol the Upgrade header asked for"},
    {102, "Processing", "WebDAV: the server has the request and is still working on it"},
    {103, "Early Hints", "Headers sent ahead of the final response, so the client can start preloading"},
    {104, "Upload Resumption Supported", "The server can resume this upload if it is interrupted. A temporary registration"},
    {200, "OK", "The request succeeded"},
    {201, "Created", "A new resource was made; Location usually says where it is"},
    {202, "Accepted", "The request was taken on, but the work is not done yet"},
    {203, "Non-Authoritative Information", "It succeeded, but a proxy changed the response on its way"},
    {204, "No Content", "It succeeded and there is no body to send back"},
    {205, "Reset Content", "It succeeded; the client should reset the form or view that sent it"},
    {206, "Partial Content", "Here is the part of the resource that the Range header asked for"},
    {207, "Multi-Status", "WebDAV: the body holds a separate status for each of several resources"},
    {208, "Already Reported", "WebDAV: these members were listed earlier in the same response"},
    {226, "IM Used", "The response is the result of instance manipulations on the resource"},
    {300, "Multiple Choices", "There are several representations to choose from"},
    {301, "Moved Permanently", "The resource has a new address for good. Clients may change POST to GET"},
    {302, "Found", "The resource is for now at the address in Location"},
    {303, "See Other", "Fetch the result with GET from the address in Location"},
    {304, "Not Modified", "The copy the client holds is still current, so no body is sent"},
    {305, "Use Proxy", "Deprecated: the resource was to be reached through a proxy"},
    {306, "(Unused)", "Reserved. It was used by an old draft and means nothing now"},
    {307, "Temporary Redirect", "Repeat the same request at the address in Location, for now"},
    {308, "Permanent Redirect", "Repeat the same request at the address in Location, from now on"},
    {400, "Bad Request", "The server could not understand the request"},
    {401, "Unauthorized", "Credentials are missing or wrong. It means not authenticated"},
    {402, "Payment Required", "Reserved for future use, and used by some services for billing"},
    {403, "Forbidden", "The server knows who is asking and still refuses"},
    {404, "Not Found", "Nothing is at this address, or the server will not say that there is"},
    {405, "Method Not Allowed", "This method is not allowed here; Allow lists the ones that are"},
    {406, "Not Acceptable", "No representation matches what the Accept headers ask for"},
    {407, "Proxy Authentication Required", "The proxy in between wants credentials first"},
    {408, "Request Timeout", "The client took too long to send the request"},
    {409, "Conflict", "The request conflicts with the current state of the resource"},
    {410, "Gone", "It was here, it was removed on purpose, and it is not coming back"},
    {411, "Length Required", "The server needs a Content-Length header"},
    {412, "Precondition Failed", "A condition in the request headers did not hold"},
    {413, "Content Too Large", "The body is larger than the server will take"},
    {414, "URI Too Long", "The address is longer than the server will read"},
    {415, "Unsupported Media Type", "The server does not take a body of this Content-Type"},
    {416, "Range Not Satisfiable", "The range asked for lies outside the resource"},
    {417, "Expectation Failed", "The server cannot meet what the Expect header asked for"},
    {418, "(Unused)", "Reserved. Known as \u201cI'm a teapot\u201d from an April Fools RFC"},
    {421, "Misdirected Request", "This server cannot answer for the address the request was sent to"},
    {422, "Unprocessable Content", "The body is well formed but its content cannot be processed"},
    {423, "Locked", "WebDAV: the resource is locked"},
    {424, "Failed Dependency", "WebDAV: it failed because a request it depended on failed"},
    {425, "Too Early", "The server will not risk a request that might be replayed"},
    {426, "Upgrade Required", "Switch to the protocol named in the Upgrade header and try again"},
    {428, "Precondition Required", "The server wants the request to be conditional"},
    {429, "Too Many Requests", "Rate limited. Retry-After may say how long to wait"},
    {431, "Request Header Fields Too Large", "The headers, or one of them, are too large"},
    {451, "Unavailable For Legal Reasons", "Withheld because of a legal demand"},
    {500, "Internal Server Error", "Something went wrong on the server"},
    {501, "Not Implemented", "The server does not support what the request needs"},
    {502, "Bad Gateway", "A gateway or proxy got a bad answer from the server behind it"},
    {503, "Service Unavailable", "The server cannot answer now; Retry-After may say when to try again"},
    {504, "Gateway Timeout", "A gateway or proxy waited too long for the server behind it"},
    {505, "HTTP Version Not Supported", "The server does not support this version of HTTP"},
    {506, "Variant Also Negotiates", "The server's own content negotiation is set up in a loop"},
    {507, "Insufficient Storage", "WebDAV: the server has no room to store what is needed"},
    {508, "Loop Detected", "The server found an endless loop while working on the request"},
    {510, "Not Extended", "Obsolete: the request needed further extensions to be fulfilled"},
    {511, "Network Authentication Required", "Sign in to the network first, as a captive portal asks"},
};
// clang-format on

} // namespace

const QHash<int, HttpStatus::Entry>& HttpStatus::table()
{
    static const QHash<int, Entry> entries = [] {
        QHash<int, Entry> built;
        for (const HttpStatusRow& row : httpStatusRows)
            built.insert(row.code, {QString::fromUtf8(row.phrase), QString::fromUtf8(row.meaning)});
        return built;
    }();
    return entries;
}

} // namespace Features::Palette
