#pragma once

#include "sandbox/service/PaymentService.h"

#include <stdexcept>

namespace Bench {

/// A web that keeps the sandbox out of a measurement. A rehearsal is answered by `Service` and recorded. After `Rewind`
/// the same run gets the same answers from the recording: the sandbox does not run, and the tape does not grow.
class Tape : public Host::Net::HttpPort {
public:
    struct Exchange {
        Host::Net::WebRequest Request;
        Host::Net::WebResponse Response;
    };

    void Send(Host::Net::WebRequest request, Host::Action<Host::Net::WebResponse> done) override {
        if (_isRecording) {
            _exchanges.push_back({request, Service.Handle(request)});
        }
        const auto& exchange = _exchanges.at(_position++);
        if (request.Url != exchange.Request.Url) {
            throw std::logic_error("The run has strayed from its rehearsal at " + request.Url);
        }
        done(exchange.Response);
    }

    void Rewind() {
        _isRecording = false;
        _position = 0;
    }

    const std::vector<Exchange>& Exchanges() const { return _exchanges; }

    Sandbox::PaymentService Service;

private:
    std::vector<Exchange> _exchanges;
    std::size_t _position = 0;
    bool _isRecording = true;
};

} // namespace Bench
