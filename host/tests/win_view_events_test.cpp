// The web view glue against stand-ins of the web view's event interfaces: each records what the
// glue set on it.
#include "config/app_context.hpp"
#include "shell/win/view_events.hpp"
#include "shell/win/wide.hpp"
#include "tests/fixture.hpp"

#include <gtest/gtest.h>

#include <shlwapi.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace zarim::shell;
using namespace zarim::shell::win;

HRESULT give_text(const std::string& text, LPWSTR* out) {
  *out = co_copy(widen(text));
  return S_OK;
}

struct fake_headers final : com_object<ICoreWebView2HttpRequestHeaders> {
  std::map<std::string, std::string> values;
  explicit fake_headers(std::map<std::string, std::string> v) : values(std::move(v)) {}
  HRESULT STDMETHODCALLTYPE GetHeader(LPCWSTR name, LPWSTR* out) override {
    auto it = values.find(narrow(name));
    if (it == values.end()) return E_INVALIDARG;
    return give_text(it->second, out);
  }
  HRESULT STDMETHODCALLTYPE GetHeaders(LPCWSTR, ICoreWebView2HttpHeadersCollectionIterator**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Contains(LPCWSTR, BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetHeader(LPCWSTR, LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveHeader(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIterator(ICoreWebView2HttpHeadersCollectionIterator**) override {
    return E_NOTIMPL;
  }
};

struct fake_request final : com_object<ICoreWebView2WebResourceRequest> {
  std::string uri;
  std::string method = "GET";
  com_ptr<ICoreWebView2HttpRequestHeaders> headers{new fake_headers({})};
  std::optional<std::string> body;
  explicit fake_request(std::string u) : uri(std::move(u)) {}
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* out) override { return give_text(uri, out); }
  HRESULT STDMETHODCALLTYPE put_Uri(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Method(LPWSTR* out) override { return give_text(method, out); }
  HRESULT STDMETHODCALLTYPE put_Method(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Content(IStream** out) override {
    *out =
        body ? SHCreateMemStream(reinterpret_cast<const BYTE*>(body->data()), static_cast<UINT>(body->size()))
             : nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Content(IStream*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Headers(ICoreWebView2HttpRequestHeaders** out) override {
    headers->AddRef();
    *out = headers.get();
    return S_OK;
  }
};

struct fake_response final : com_object<ICoreWebView2WebResourceResponse> {
  HRESULT STDMETHODCALLTYPE get_Content(IStream**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Content(IStream*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Headers(ICoreWebView2HttpResponseHeaders**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_StatusCode(int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_StatusCode(int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ReasonPhrase(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_ReasonPhrase(LPCWSTR) override { return E_NOTIMPL; }
};

struct fake_resource_args final : com_object<ICoreWebView2WebResourceRequestedEventArgs> {
  com_ptr<ICoreWebView2WebResourceRequest> request;
  com_ptr<ICoreWebView2WebResourceResponse> response;
  explicit fake_resource_args(std::string uri) : request(new fake_request(std::move(uri))) {}
  HRESULT STDMETHODCALLTYPE get_Request(ICoreWebView2WebResourceRequest** out) override {
    request->AddRef();
    *out = request.get();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Response(ICoreWebView2WebResourceResponse**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Response(ICoreWebView2WebResourceResponse* r) override {
    response = com_ptr<ICoreWebView2WebResourceResponse>::retain(r);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ResourceContext(COREWEBVIEW2_WEB_RESOURCE_CONTEXT*) override {
    return E_NOTIMPL;
  }
};

struct fake_message_args final : com_object<ICoreWebView2WebMessageReceivedEventArgs> {
  std::string source, json;
  fake_message_args(std::string s, std::string j) : source(std::move(s)), json(std::move(j)) {}
  HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* out) override { return give_text(source, out); }
  HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR* out) override { return give_text(json, out); }
  HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR*) override { return E_INVALIDARG; }
};

struct fake_navigation_args final : com_object<ICoreWebView2NavigationStartingEventArgs> {
  std::string uri;
  BOOL by_user;
  BOOL cancelled = FALSE;
  fake_navigation_args(std::string u, BOOL user) : uri(std::move(u)), by_user(user) {}
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* out) override { return give_text(uri, out); }
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* out) override {
    *out = by_user;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_IsRedirected(BOOL* out) override {
    *out = FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_RequestHeaders(ICoreWebView2HttpRequestHeaders**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* out) override {
    *out = cancelled;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Cancel(BOOL value) override {
    cancelled = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64*) override { return E_NOTIMPL; }
};

struct fake_new_window_args final : com_object<ICoreWebView2NewWindowRequestedEventArgs> {
  std::string uri;
  BOOL handled = FALSE;
  explicit fake_new_window_args(std::string u) : uri(std::move(u)) {}
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* out) override { return give_text(uri, out); }
  HRESULT STDMETHODCALLTYPE put_NewWindow(ICoreWebView2*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_NewWindow(ICoreWebView2**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL value) override {
    handled = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Handled(BOOL* out) override {
    *out = handled;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* out) override {
    *out = TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_WindowFeatures(ICoreWebView2WindowFeatures**) override { return E_NOTIMPL; }
};

struct fake_certificate final : com_object<ICoreWebView2Certificate> {
  std::string pem;
  explicit fake_certificate(std::string p) : pem(std::move(p)) {}
  HRESULT STDMETHODCALLTYPE get_Subject(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Issuer(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ValidFrom(double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ValidTo(double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_DerEncodedSerialNumber(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_DisplayName(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ToPemEncoding(LPWSTR* out) override { return give_text(pem, out); }
  HRESULT STDMETHODCALLTYPE get_PemEncodedIssuerCertificateChain(ICoreWebView2StringCollection**) override {
    return E_NOTIMPL;
  }
};

struct fake_certificate_args final : com_object<ICoreWebView2ServerCertificateErrorDetectedEventArgs> {
  std::string uri;
  com_ptr<ICoreWebView2Certificate> certificate;
  COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION action = COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_CANCEL;
  fake_certificate_args(std::string u, std::string pem)
      : uri(std::move(u)), certificate(new fake_certificate(pem)) {}
  HRESULT STDMETHODCALLTYPE get_ErrorStatus(COREWEBVIEW2_WEB_ERROR_STATUS* out) override {
    *out = COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_RequestUri(LPWSTR* out) override { return give_text(uri, out); }
  HRESULT STDMETHODCALLTYPE get_ServerCertificate(ICoreWebView2Certificate** out) override {
    certificate->AddRef();
    *out = certificate.get();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Action(COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION* out) override {
    *out = action;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Action(COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION value) override {
    action = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral**) override { return E_NOTIMPL; }
};

std::optional<std::string> header(const http_response& r, std::string_view name) {
  for (const auto& [n, v] : r.headers)
    if (n == name) return v;
  return std::nullopt;
}

TEST(WinViewEvents, AnAppRequestIsAnsweredFromTheTableWithThePolicy) {
  AppContext context = zarim::config::build_context(zarim::tests::fixture_assets);
  com_ptr<fake_resource_args> args(new fake_resource_args("zarim://localhost/index.html?x=1"));
  std::optional<http_response> made;
  com_ptr<ICoreWebView2WebResourceResponse> response(new fake_response);
  ASSERT_EQ(serve_app_request(args.get(), context, "zarim://localhost",
                              [&](const http_response& answer) {
                                made = answer;
                                return response;
                              }),
            S_OK);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->status, 200);
  EXPECT_EQ(header(*made, "Content-Type"), "text/html");
  EXPECT_EQ(header(*made, "Access-Control-Allow-Origin"), "zarim://localhost");
  ASSERT_TRUE(header(*made, "Content-Security-Policy"));
  EXPECT_NE(header(*made, "Content-Security-Policy")->find("script-src 'self' 'sha256-"), std::string::npos);
  EXPECT_EQ(args->response.get(), response.get());
}

TEST(WinViewEvents, ARequestForAnotherOriginIsLeftToTheWebView) {
  AppContext context = zarim::config::build_context(zarim::tests::fixture_assets);
  for (const char* uri : {"https://example.com/index.html", "zarim://localhostile/index.html"}) {
    com_ptr<fake_resource_args> args(new fake_resource_args(uri));
    bool made = false;
    EXPECT_EQ(serve_app_request(args.get(), context, "zarim://localhost",
                                [&](const http_response&) {
                                  made = true;
                                  return com_ptr<ICoreWebView2WebResourceResponse>();
                                }),
              S_OK);
    EXPECT_FALSE(made) << uri;
    EXPECT_FALSE(args->response) << uri;
  }
}

TEST(WinViewEvents, AMessageFromTheAppOriginBecomesACallAndItsAnswerCarriesItsNumber) {
  com_ptr<fake_message_args> args(new fake_message_args(
      "zarim://localhost/index.html", R"({"id":7,"key":"k1","cmd":"secure_get","args":{"key":"a"}})"));
  auto call = read_page_call(args.get());
  ASSERT_TRUE(call);
  EXPECT_EQ(call->id, 7u);
  EXPECT_EQ(call->message.key, "k1");
  EXPECT_EQ(call->message.cmd, "secure_get");
  EXPECT_EQ(std::get<nlohmann::json>(call->message.payload), (nlohmann::json{{"key", "a"}}));

  EXPECT_EQ(nlohmann::json::parse(page_answer(7, true, "v")),
            (nlohmann::json{{"id", 7}, {"ok", true}, {"value", "v"}}));
  EXPECT_EQ(nlohmann::json::parse(page_answer(8, false, "no")),
            (nlohmann::json{{"id", 8}, {"ok", false}, {"error", "no"}}));
}

TEST(WinViewEvents, OnlyAPostToTheRawCallPathIsARawCall) {
  struct request_case {
    const char* method;
    const char* uri;
    bool raw;
  } cases[] = {
      {"POST", "zarim://localhost/__zarim_ipc__", true},
      {"POST", "zarim://localhost/__zarim_ipc__?x=1", true},
      {"GET", "zarim://localhost/__zarim_ipc__", false},
      {"POST", "zarim://localhost/index.html", false},
      {"POST", "zarim://localhost/__zarim_ipc__/more", false},
      {"POST", "https://evil.example/__zarim_ipc__", false},
  };
  for (const auto& c : cases) {
    com_ptr<fake_request> request(new fake_request(c.uri));
    request->method = c.method;
    EXPECT_EQ(is_raw_call(request.get()), c.raw) << c.method << " " << c.uri;
  }
}

TEST(WinViewEvents, ARawCallCarriesTheBodyOfTheWindowItNames) {
  com_ptr<fake_request> request(new fake_request("zarim://localhost/__zarim_ipc__"));
  request->method = "POST";
  request->headers = com_ptr<ICoreWebView2HttpRequestHeaders>(new fake_headers({
      {"Zarim-Invocation-Key", "k1"},
      {"Zarim-Command", "plugin:fs|write_file"},
      {"Zarim-Window", "main"},
      {"Zarim-Byte-Arguments", "contents=3"},
  }));
  // Longer than one read of the stream.
  const std::string bytes = std::string("\0h\xff", 3);
  request->body = bytes + R"({"path":")" + std::string(70'000, 'p') + R"("})";
  auto call = read_raw_call(request.get(), "main");
  ASSERT_TRUE(call);
  EXPECT_EQ(call->key, "k1");
  EXPECT_EQ(call->cmd, "plugin:fs|write_file");
  const auto& args = std::get<nlohmann::json>(call->payload);
  EXPECT_EQ(args["contents"], nlohmann::json::binary({0, 'h', 0xff}));
  EXPECT_EQ(args["path"], std::string(70'000, 'p'));

  // Another window's key would not be checked against this window's: the call is not taken.
  EXPECT_FALSE(read_raw_call(request.get(), "panel-x"));

  // Without byte arguments the body is the bytes payload; a request without a body has none.
  request->headers = com_ptr<ICoreWebView2HttpRequestHeaders>(
      new fake_headers({{"Zarim-Invocation-Key", "k1"}, {"Zarim-Command", "c"}, {"Zarim-Window", "main"}}));
  request->body.reset();
  call = read_raw_call(request.get(), "main");
  ASSERT_TRUE(call);
  EXPECT_EQ(std::get<raw_payload>(call->payload).bytes, "");
}

TEST(WinViewEvents, MessagesFromElsewhereOrOutOfFormAreIgnored) {
  struct message_case {
    const char* source;
    const char* json;
  } cases[] = {
      {"https://evil.example/", R"({"id":1,"key":"k","cmd":"secure_get"})"},
      {"zarim://localhost.evil.example/", R"({"id":1,"key":"k","cmd":"secure_get"})"},
      {"zarim://localhost/", R"("just text")"},
      {"zarim://localhost/", R"({"key":"k","cmd":"secure_get"})"},
      {"zarim://localhost/", R"({"id":-1,"key":"k","cmd":"secure_get"})"},
  };
  for (const auto& c : cases) {
    com_ptr<fake_message_args> args(new fake_message_args(c.source, c.json));
    EXPECT_FALSE(read_page_call(args.get())) << c.source << " " << c.json;
  }
}

TEST(WinViewEvents, ALoadTheRuleRefusesIsCancelled) {
  for (bool allowed : {true, false}) {
    com_ptr<fake_navigation_args> args(new fake_navigation_args("https://example.com/page", TRUE));
    std::vector<std::string> asked;
    decide_navigation(args.get(), [&](const std::string& uri) {
      asked.push_back(uri);
      return allowed;
    });
    EXPECT_EQ(asked, std::vector<std::string>{"https://example.com/page"});
    EXPECT_EQ(args->cancelled == TRUE, !allowed);
  }
}

TEST(WinViewEvents, ANewWindowRequestNeverOpensABrowserWindow) {
  for (const char* uri : {"https://example.com/", "zarim://localhost/index.html"}) {
    com_ptr<fake_new_window_args> args(new fake_new_window_args(uri));
    std::vector<std::string> asked;
    decide_new_window(args.get(), [&](const std::string& u) {
      asked.push_back(u);
      return true;
    });
    EXPECT_EQ(asked, std::vector<std::string>{uri});
    EXPECT_TRUE(args->handled) << uri;
  }
}

TEST(WinViewEvents, ACertificateErrorIsOverlookedOnlyForTheConfiguredCertificateAndHost) {
  const std::string pem = "-----BEGIN CERTIFICATE-----\nTUlJQmNlcnQ=\nQUJD\n-----END CERTIFICATE-----\n";
  const std::string other = "-----BEGIN CERTIFICATE-----\nT1RIRVI=\n-----END CERTIFICATE-----\n";
  const std::optional<TrustedCertificate> trusted = TrustedCertificate{"127.0.0.1", pem};
  struct certificate_case {
    const char* uri;
    std::string presented;
    std::optional<TrustedCertificate> trusted;
    COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION action;
  } cases[] = {
      // The same certificate with other line breaks is still the same.
      {"https://127.0.0.1:8443/v1/me",
       "-----BEGIN CERTIFICATE-----\r\nTUlJQmNlcnQ=QUJD\r\n-----END CERTIFICATE-----\r\n", trusted,
       COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_ALWAYS_ALLOW},
      {"https://127.0.0.1:8443/v1/me", other, trusted, COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_DEFAULT},
      {"https://127.0.0.2:8443/v1/me", pem, trusted, COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_DEFAULT},
      {"https://127.0.0.1:8443/v1/me", "not a certificate", trusted,
       COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_DEFAULT},
      {"https://127.0.0.1:8443/v1/me", pem, std::nullopt,
       COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_DEFAULT},
  };
  for (const auto& c : cases) {
    com_ptr<fake_certificate_args> args(new fake_certificate_args(c.uri, c.presented));
    EXPECT_EQ(decide_certificate(args.get(), c.trusted), S_OK);
    EXPECT_EQ(args->action, c.action) << c.uri << " " << c.presented;
  }
}

} // namespace
