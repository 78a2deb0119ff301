# make run   installs what is missing, builds only the application and starts it
# make test  installs what is missing, builds everything (tests and benchmarks too) and runs every test headless
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build app run test clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The first start should not wait for hundreds of test and benchmark targets.
app: configure
	cmake --build $(BUILD) -j $(JOBS) --target korvi

run: app
	$(BUILD)/app/korvi

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
